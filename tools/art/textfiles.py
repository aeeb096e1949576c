"""The theme file and the news style sheet, written byte for byte."""

import json

THEME = (
    ("id", "BRASMERE_TOLVANE"),
    ("news_url", "https://news.brasmere.example/launcher/ctc_news.php"),
    ("news_file", "ctc_news.php"),
    ("updater_upload_path", "/autoupdate/hostfile/AutoUpdate.exe"),
    ("title", "Brasmere Kiếm Hiệp — Tolvane"),
    ("accent", "#e58d4d"),
    ("animation", ":/brasmere/fire.gif"),
)

# The web view applies this as its user style sheet; !important lets it win
# over the page's own style element wherever both set a property.
NEWS_CSS_LINES = (
    "html, body {",
    "  margin: 0 !important;",
    "  padding: 0 !important;",
    "  background: transparent !important;",
    "  color: #402319 !important;",
    "  font: 13px Georgia !important;",
    "}",
    "ul { margin: 0 !important; padding: 0 3px !important; }",
    "li { border-color: #b79876 !important; }",
    "a {",
    "  background: transparent !important;",
    "  color: #402319 !important;",
    "  border-color: #b79876 !important;",
    "  padding: 8px 3px !important;",
    "  text-decoration: none !important;",
    "}",
    "a:hover { background: rgba(166,105,62,.18) !important; }",
    "small, .date { color: #83552d !important; "
    "font: 10px Tahoma !important; }",
    "::-webkit-scrollbar { width: 4px; height: 4px; }",
    "::-webkit-scrollbar-track { background: transparent; }",
    "::-webkit-scrollbar-thumb { background: #a47a4c; border-radius: 2px; }",
)


def theme_json():
    """One object, two-space indent, CRLF line ends, UTF-8 as is."""
    text = json.dumps(dict(THEME), indent=2, ensure_ascii=False)
    return (text.replace("\n", "\r\n") + "\r\n").encode("utf-8")


def news_css():
    return "".join(line + "\n" for line in NEWS_CSS_LINES).encode("utf-8")
