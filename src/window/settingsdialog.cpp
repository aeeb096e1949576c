/*
 * Builds and runs a modal dialog with two checkboxes, two labels and an OK button.
 * showSettingsDialog only wraps that run in a closure, so a new dialog is built on every call, and
 * nothing is kept between openings.
 */
#include "settingsdialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The dialog has window as its parent, so it opens over that window.
void runSettingsDialog(QWidget *window)
{
    // A local: the dialog and its children live only while it is open.
    QDialog dialog(window);
    dialog.setWindowTitle(QStringLiteral("Tùy chọn · Demo"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("THIẾT LẬP TRÌNH DIỄN"), &dialog));
    auto *soundBox = new QCheckBox(QStringLiteral("Âm thanh giao diện"), &dialog);
    // Only this box starts checked; the auto-enter box keeps its default, unchecked.
    soundBox->setChecked(true);
    layout->addWidget(soundBox);
    layout->addWidget(new QCheckBox(QStringLiteral("Tự động vào game sau cập nhật"), &dialog));
    layout->addWidget(new QLabel(
            QStringLiteral("Các tùy chọn chỉ minh họa, không ghi cấu hình game."), &dialog));
    auto *okButton = new QPushButton(QStringLiteral("Đồng ý"), &dialog);
    layout->addWidget(okButton);
    // OK accepts the dialog; closing it any other way rejects it. Neither result is looked at.
    QObject::connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.setStyleSheet(QStringLiteral(
            "QDialog{background:#182426;} QLabel,QCheckBox{color:#ecdbb2;padding:8px;} "
            "QPushButton{padding:10px;background:#b98c42;color:#181a16;}"));
    // The choice is not read: the options only illustrate.
    dialog.exec();
}
} // namespace

std::function<void()> showSettingsDialog(QWidget *window)
{
    // Only the pointer is captured, so window must still exist whenever the closure runs.
    return [window] { runSettingsDialog(window); };
}
