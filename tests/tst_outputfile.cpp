#include "review/outputfile.h"
#include "support/filesondisk.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QByteArray earlierBytes("the earlier, whole file\n");

bool placeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A longer file at path, whose tail would show if it were not replaced.
bool placeLongerFile(const QString &path)
{
    return placeFile(path, QByteArray(1 << 20, 'x'));
}

// Small enough to wait in a write buffer until the end, so only a checked
// flush sees the disk refuse it; with straight alpha and a gradient so the
// encoders have something to get wrong.
QImage smallPicture()
{
    QImage image(16, 12, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixelColor(x, y, QColor(x * 16, y * 20, 200, 40 + x * 10));
        }
    }
    return image;
}

// Caps the size of every file this process writes, as `ulimit -f` does, for
// its lifetime; a write past the cap fails instead of ending the process.
class FileSizeCap
{
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_saved;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeCap(const FileSizeCap &) = delete;
    FileSizeCap &operator=(const FileSizeCap &) = delete;

private:
    rlimit m_saved = {};
    void (*m_savedHandler)(int) = nullptr;
};

// The unprivileged account the rows that need an ordinary user run as: the
// tests run as root in CI, and root passes every permission check.
struct Account
{
    uid_t uid = 0;
    gid_t gid = 0;
};

bool nobody(Account *account)
{
    const passwd *user = ::getpwnam("nobody");
    if (!user) {
        return false;
    }
    const group *nogroup = ::getgrnam("nogroup");
    account->uid = user->pw_uid;
    account->gid = nogroup ? nogroup->gr_gid : user->pw_gid;
    return true;
}

// Writes bytes to path from a child process that has become account, as a
// user of the program would run it: 1 when written, 0 when not, -1 when the
// child could not take on the account.
int writeAs(const Account &account, const QString &path, const QByteArray &bytes)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(account.gid, account.gid, account.gid) != 0
            || ::setresuid(account.uid, account.uid, account.uid) != 0) {
            ::_exit(2);
        }
        ::_exit(writeWholeFile(path, bytes) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    const int code = WEXITSTATUS(status);
    return code == 2 ? -1 : 1 - code;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool setOwner(const QString &path, const Account &account)
{
    return ::lchown(QFile::encodeName(path).constData(), account.uid, account.gid) == 0;
}

// Everything a rewrite must keep of the file at path: owner, group, mode,
// link count, and every extended attribute with its value (the access control
// list among them).
QString keptStateOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0) {
        return QStringLiteral("missing");
    }
    QString state = QStringLiteral("owner %1:%2 mode %3 links %4")
                            .arg(status.st_uid)
                            .arg(status.st_gid)
                            .arg(status.st_mode, 0, 8)
                            .arg(status.st_nlink);
    QByteArray list(4096, '\0');
    const ssize_t length = ::listxattr(name.constData(), list.data(), size_t(list.size()));
    list.truncate(int(qMax<ssize_t>(length, 0)));
    QList<QByteArray> attributes = list.split('\0');
    std::sort(attributes.begin(), attributes.end());
    for (const QByteArray &attribute : qAsConst(attributes)) {
        QByteArray value(4096, '\0');
        const ssize_t size = ::getxattr(name.constData(), attribute.constData(), value.data(),
                                        size_t(value.size()));
        value.truncate(int(qMax<ssize_t>(size, 0)));
        if (!attribute.isEmpty()) {
            state += QStringLiteral(" %1=%2").arg(QString::fromLatin1(attribute),
                                                  QString::fromLatin1(value.toHex()));
        }
    }
    return state;
}

// An access control list in the kernel's own form: the owner may read and
// write, the group read, named user read and write (so the mask is read and
// write), others nothing.
QByteArray accessListGranting(uid_t user)
{
    QByteArray list;
    const auto append32 = [&list](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8) {
            list.append(char((value >> shift) & 0xff));
        }
    };
    const auto entry = [&list, &append32](quint16 tag, quint16 permissions, quint32 id) {
        list.append(char(tag & 0xff)).append(char(tag >> 8));
        list.append(char(permissions & 0xff)).append(char(permissions >> 8));
        append32(id);
    };
    constexpr quint32 noId = 0xffffffff;
    append32(2); // the format's version
    entry(0x01, 6, noId); // the owner
    entry(0x02, 6, quint32(user)); // a named user
    entry(0x04, 4, noId); // the owning group
    entry(0x10, 6, noId); // the mask
    entry(0x20, 0, noId); // others
    return list;
}

// Mounts source over target until it goes, as a bind mount of one file over
// another does.
class BindMount
{
public:
    BindMount(const QString &source, const QString &target)
        : m_target(QFile::encodeName(target))
    {
        m_mounted = ::mount(QFile::encodeName(source).constData(), m_target.constData(), nullptr,
                            MS_BIND, nullptr)
                == 0;
    }
    ~BindMount()
    {
        if (m_mounted) {
            ::umount2(m_target.constData(), MNT_DETACH);
        }
    }
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_target;
    bool m_mounted = false;
};

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void writesWholeFile_data();
    void writesWholeFile();
    void savesAsQImageDoes_data();
    void savesAsQImageDoes();
    void failsWhenNotWrittenWhole_data();
    void failsWhenNotWrittenWhole();
    void rewritesAsAPlainWriteWould_data();
    void rewritesAsAPlainWriteWould();
    void followsOnlyTrustedLinks_data();
    void followsOnlyTrustedLinks();
};

void TestOutputFile::writesWholeFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("writtenFile");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("new file") << QString() << QStringLiteral("runtime.json")
                              << QStringList{ "runtime.json" };
    // Its tail must not stay behind, and its owner's choice of who may read
    // it carries over.
    QTest::newRow("rewrite") << QStringLiteral("longer file, mode 0640")
                             << QStringLiteral("runtime.json") << QStringList{ "runtime.json" };
    // The link stays a link; its target, in another folder, gets the bytes.
    QTest::newRow("relative link")
            << QStringLiteral("link to kept/report.json") << QStringLiteral("kept/report.json")
            << QStringList{ "kept", "kept/report.json", "runtime.json" };
    QTest::newRow("link to a file not made yet")
            << QStringLiteral("link to kept/new.json") << QStringLiteral("kept/new.json")
            << QStringList{ "kept", "kept/new.json", "runtime.json" };
}

void TestOutputFile::writesWholeFile()
{
    QFETCH(QString, setup);
    QFETCH(QString, writtenFile);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("runtime.json"));
    // What a plain new file gets here: the mode a new output must have.
    const QString reference = dir.filePath(QStringLiteral("reference"));
    QVERIFY(placeFile(reference, QByteArray()));
    QFile::Permissions expectedPermissions = QFile::permissions(reference);
    QVERIFY(QFile::remove(reference));

    if (setup.startsWith(QLatin1String("longer file"))) {
        QVERIFY(placeLongerFile(path));
        QVERIFY(QFile::setPermissions(path,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        expectedPermissions = QFile::permissions(path);
    } else if (setup.startsWith(QLatin1String("link to "))) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kept")));
        if (setup.endsWith(QLatin1String("report.json"))) {
            QVERIFY(placeLongerFile(dir.filePath(writtenFile)));
        }
        QVERIFY(QFile::link(setup.mid(8), path));
    }

    const QByteArray bytes("{\n    \"frames\": 24\n}\n");
    QVERIFY(writeWholeFile(path, bytes));
    QCOMPARE(contentsOf(dir.filePath(writtenFile)), bytes);
    QCOMPARE(QFile::permissions(dir.filePath(writtenFile)), expectedPermissions);
    QCOMPARE(QFileInfo(path).isSymLink(), setup.startsWith(QLatin1String("link to ")));
    QCOMPARE(entriesBelow(dir.path()), entries);
}

void TestOutputFile::savesAsQImageDoes_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("png") << QStringLiteral("frame-000.png");
    // QImage::save looks the suffix up in lower case.
    QTest::newRow("upper-case suffix") << QStringLiteral("frame-000.PNG");
    QTest::newRow("another format") << QStringLiteral("frame-000.bmp");
}

void TestOutputFile::savesAsQImageDoes()
{
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("reference")));
    const QString reference = dir.filePath(QStringLiteral("reference/") + fileName);
    const QString path = dir.filePath(fileName);
    QVERIFY(placeLongerFile(path));

    const QImage picture = smallPicture();
    QVERIFY(picture.save(reference));
    QVERIFY(savePicture(picture, path));
    QCOMPARE(contentsOf(path), contentsOf(reference));
}

void TestOutputFile::failsWhenNotWrittenWhole_data()
{
    QTest::addColumn<QString>("obstacle");

    // Nothing can replace it, even as root.
    QTest::newRow("a directory in its place") << QStringLiteral("directory");
    QTest::newRow("missing directory") << QStringLiteral("missing");
    // A device is never written through nor replaced: run as root, a
    // replacing writer would rename its file over /dev/full itself.
    QTest::newRow("link to a full disk") << QStringLiteral("/dev/full");
    // Opening it would wait for a reader for ever.
    QTest::newRow("named pipe") << QStringLiteral("pipe");
    QTest::newRow("links in a loop") << QStringLiteral("loop");
    // The bytes stop short; the earlier file must come through whole.
    QTest::newRow("rewrite cut short") << QStringLiteral("size cap");
}

void TestOutputFile::failsWhenNotWrittenWhole()
{
    QFETCH(QString, obstacle);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("picture.png"));
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
    } else if (obstacle == QLatin1String("missing")) {
        path = dir.filePath(QStringLiteral("missing/picture.png"));
    } else if (obstacle == QLatin1String("/dev/full")) {
        if (!isCharacterDevice(obstacle)) {
            QSKIP("this system has no /dev/full");
        }
        QVERIFY(QFile::link(obstacle, path));
    } else if (obstacle == QLatin1String("pipe")) {
        QVERIFY(makeNamedPipe(path));
    } else if (obstacle == QLatin1String("loop")) {
        QVERIFY(QFile::link(QStringLiteral("other.png"), path));
        QVERIFY(QFile::link(QStringLiteral("picture.png"),
                            dir.filePath(QStringLiteral("other.png"))));
    } else {
        QVERIFY(placeFile(path, earlierBytes));
    }
    const QStringList entries = entriesBelow(dir.path());

    {
        std::unique_ptr<FileSizeCap> cap;
        if (obstacle == QLatin1String("size cap")) {
            cap = std::make_unique<FileSizeCap>(64);
        }
        QVERIFY(!writeWholeFile(path, QByteArray(100, 'x')));
        QVERIFY(!savePicture(smallPicture(), path));
    }

    // Nothing new is left anywhere, and what stood there stands unchanged.
    QCOMPARE(entriesBelow(dir.path()), entries);
    if (obstacle == QLatin1String("size cap")) {
        QCOMPARE(contentsOf(path), earlierBytes);
    }
    if (obstacle == QLatin1String("/dev/full")) {
        QVERIFY(isCharacterDevice(obstacle));
    }
}

void TestOutputFile::rewritesAsAPlainWriteWould_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<bool>("saved");

    // Its owner must still be able to read it, and the next run as that owner
    // to replace it.
    QTest::newRow("another user's file, rewritten by root")
            << QStringLiteral("nobody's file") << false << true;
    QTest::newRow("extended attributes and access list")
            << QStringLiteral("attributes") << false << true;
    // Both names must show the new bytes, not one of them the old ones.
    QTest::newRow("two hard links") << QStringLiteral("hard link") << false << true;
    // The folder takes no new file, and a plain write still succeeds.
    QTest::newRow("root's file, folder closed to nobody")
            << QStringLiteral("closed folder") << true << true;
    // A rename over another user's name in a sticky folder is refused.
    QTest::newRow("root's file in a sticky folder")
            << QStringLiteral("sticky folder") << true << true;
    // A mount point cannot be renamed over.
    QTest::newRow("another file mounted over the name")
            << QStringLiteral("bind mount") << false << true;
    // A hidden name beside these must still fit the name and path limits.
    QTest::newRow("name of 255 bytes") << QStringLiteral("long name") << false << true;
    QTest::newRow("link to a name of 245 bytes") << QStringLiteral("long link") << false << true;
    QTest::newRow("path of 4088 bytes") << QStringLiteral("long path") << false << true;
    // Where a plain write fails, so does the writer, and nothing is made.
    QTest::newRow("root's read-only file, as nobody")
            << QStringLiteral("read-only file") << true << false;
    QTest::newRow("no file yet, folder closed to nobody")
            << QStringLiteral("closed folder, no file") << true << false;
}

void TestOutputFile::rewritesAsAPlainWriteWould()
{
    QFETCH(QString, setup);
    QFETCH(bool, asNobody);
    QFETCH(bool, saved);

    const bool needsRoot = asNobody || setup == QLatin1String("nobody's file")
            || setup == QLatin1String("bind mount");
    if (needsRoot && ::geteuid() != 0) {
        QSKIP("needs root, to hand files to another user or to mount");
    }
    Account other;
    if (needsRoot && !nobody(&other)) {
        QSKIP("this system has no user nobody");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only this test's own folder is opened to the other user.
    QVERIFY(setMode(dir.path(), 0755));
    QString path = dir.filePath(QStringLiteral("runtime.json"));
    QString otherName;
    std::unique_ptr<BindMount> mount;

    if (setup == QLatin1String("long name")) {
        path = dir.filePath(QString(250, QLatin1Char('n')) + QStringLiteral(".json"));
    } else if (setup == QLatin1String("long path")) {
        QString folder = dir.path();
        const int nameAndSlashes = 2 + int(qstrlen("runtime.json"));
        while (folder.size() + nameAndSlashes < 4088) {
            const int segment = qMin(200, 4088 - nameAndSlashes - folder.size());
            folder += QLatin1Char('/') + QString(segment, QLatin1Char('d'));
        }
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/runtime.json");
        QCOMPARE(QFile::encodeName(path).size(), 4088);
    }
    if (!setup.endsWith(QLatin1String("no file"))) {
        QVERIFY(placeFile(path, earlierBytes));
    }

    if (setup == QLatin1String("nobody's file")) {
        QVERIFY(setOwner(path, other));
        QVERIFY(setMode(path, 0600));
    } else if (setup == QLatin1String("attributes")) {
        const QByteArray name = QFile::encodeName(path);
        const QByteArray acl = accessListGranting(4242); // no account needs that id
        if (::setxattr(name.constData(), "user.origin", "kept", 4, 0) != 0
            || ::setxattr(name.constData(), "system.posix_acl_access", acl.constData(),
                          size_t(acl.size()), 0)
                    != 0) {
            QSKIP("the temporary folder's file system keeps no extended attributes or lists");
        }
    } else if (setup == QLatin1String("hard link")) {
        otherName = dir.filePath(QStringLiteral("other.json"));
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(otherName).constData()),
                 0);
    } else if (setup == QLatin1String("closed folder")
               || setup == QLatin1String("closed folder, no file")) {
        QVERIFY(!QFile::exists(path) || setMode(path, 0666));
    } else if (setup == QLatin1String("sticky folder")) {
        QVERIFY(setMode(dir.path(), 01777));
        QVERIFY(setMode(path, 0666));
    } else if (setup == QLatin1String("bind mount")) {
        otherName = dir.filePath(QStringLiteral("mounted.json"));
        QVERIFY(placeFile(otherName, earlierBytes));
        mount = std::make_unique<BindMount>(otherName, path);
        if (!mount->isMounted()) {
            QSKIP("this system refuses a bind mount here");
        }
    } else if (setup == QLatin1String("long link")) {
        const QString longName = QString(240, QLatin1Char('n')) + QStringLiteral(".json");
        QVERIFY(QFile::rename(path, dir.filePath(longName)));
        QVERIFY(QFile::link(longName, path));
    } else if (setup == QLatin1String("read-only file")) {
        QVERIFY(setMode(dir.path(), 0777));
        QVERIFY(setMode(path, 0644));
    }
    const bool existed = QFile::exists(path);
    const QString kept = keptStateOf(path);
    const QStringList entries = entriesBelow(dir.path());

    const QByteArray bytes("{\n    \"frames\": 24\n}\n");
    const int written = asNobody ? writeAs(other, path, bytes) : int(writeWholeFile(path, bytes));
    QVERIFY(written >= 0);
    QCOMPARE(written == 1, saved);

    if (existed) {
        QCOMPARE(contentsOf(path), saved ? bytes : earlierBytes);
    } else {
        QVERIFY(!QFile::exists(path));
    }
    QCOMPARE(keptStateOf(path), kept);
    if (!otherName.isEmpty()) {
        QCOMPARE(contentsOf(otherName), bytes);
    }
    QCOMPARE(entriesBelow(dir.path()), entries);
}

void TestOutputFile::followsOnlyTrustedLinks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("saved");

    QTest::newRow("the caller's link in a shared folder") << QStringLiteral("caller") << true;
    QTest::newRow("the folder owner's link in a shared folder")
            << QStringLiteral("folder owner") << true;
    // Anyone may plant a link in /tmp: following it would write wherever its
    // owner chose, with the writer's rights.
    QTest::newRow("a link another user planted in a shared folder")
            << QStringLiteral("planted") << false;
    QTest::newRow("a planted link further down the chain")
            << QStringLiteral("planted behind a trusted link") << false;
    // Only a folder that is both sticky and open to all is shared.
    QTest::newRow("another user's link in a folder only its owner writes")
            << QStringLiteral("private folder") << true;
}

void TestOutputFile::followsOnlyTrustedLinks()
{
    QFETCH(QString, setup);
    QFETCH(bool, saved);

    if (::geteuid() != 0) {
        QSKIP("needs root, to make links that another user owns");
    }
    Account other;
    if (!nobody(&other)) {
        QSKIP("this system has no user nobody");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkdir(QStringLiteral("kept")) && root.mkdir(QStringLiteral("shared")));
    const QString target = dir.filePath(QStringLiteral("kept/target.json"));
    QVERIFY(placeFile(target, earlierBytes));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(setMode(shared, setup == QLatin1String("private folder") ? 0755 : 01777));

    QString path = dir.filePath(QStringLiteral("shared/verification.json"));
    QVERIFY(QFile::link(target, path));
    if (setup != QLatin1String("caller")) {
        QVERIFY(setOwner(path, other));
    }
    if (setup == QLatin1String("folder owner")) {
        QVERIFY(setOwner(shared, other));
    } else if (setup == QLatin1String("planted behind a trusted link")) {
        QVERIFY(root.mkdir(QStringLiteral("private")));
        const QString first = dir.filePath(QStringLiteral("private/verification.json"));
        QVERIFY(QFile::link(QStringLiteral("../shared/verification.json"), first));
        path = first;
    }
    const QStringList entries = entriesBelow(dir.path());

    const QByteArray bytes("{\n    \"passed\": true\n}\n");
    QCOMPARE(writeWholeFile(path, bytes), saved);
    QCOMPARE(contentsOf(target), saved ? bytes : earlierBytes);
    QCOMPARE(entriesBelow(dir.path()), entries);
    QVERIFY(QFileInfo(path).isSymLink());
}

QTEST_APPLESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
