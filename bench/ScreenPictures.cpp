/*
 * Builds Qt widget scenes filled with text from a seeded word generator: a browser article page, a
 * file manager window, a settings dialog and a save question. Each is rendered off screen into an
 * opaque picture of fixed size. Each scene creates one Words object, and every builder draws from
 * it in call order, so reordering the calls changes the text of all later parts. grabbed shows a
 * widget hidden from the screen, flushes its pending events and grabs it. inFront paints a dialog
 * picture with a shadow onto a window picture. mixed picks the scene for an index, and write saves
 * a numbered series of them as PNG files.
 */
#include "ScreenPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Thirty-two words from which every generated sentence, file name and link is built.
const QStringList kWords = {"the",   "picture", "joins",  "rows",   "of",       "text",    "window",  "and",
                            "a",     "button",  "colour", "screen", "browser",  "page",    "line",    "with",
                            "every", "core",    "file",   "size",   "smaller",  "than",    "before",  "is",
                            "on",    "list",    "flat",   "area",   "settings", "options", "network", "to"};

// Lines for an article's code block; sectionExtra takes five in a row, wrapping round the seven.
const QStringList kCode = {"for (const QString& name : names) {",
                           "    if (name.isEmpty()) continue;",
                           "    total += QFileInfo(name).size();",
                           "}",
                           "return total > limit ? Verdict::Split : Verdict::Keep;",
                           "auto rows = table.rows() | filtered(byDate);",
                           "std::sort(rows.begin(), rows.end());"};

// A small linear congruential generator: the same words on every machine.
class Words {
public:
    // Same step as the pictures' generator but with a different offset, so a seed gives a
    // different sequence here.
    explicit Words(uint32_t seed) : m_state(seed * 2654435761u + 777u) {}
    // Each call steps the state once and reduces the upper 24 bits modulo n; n must not be zero.
    uint32_t below(uint32_t n) {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % n;
    }
    QString word() { return kWords[int(below(uint32_t(kWords.size())))]; }
    // words must be at least one, since the first word is capitalized through front().
    QString sentence(int words) {
        QStringList list;
        for (int i = 0; i < words; ++i)
            list << word();
        list.front()[0] = list.front()[0].toUpper();
        return list.join(QLatin1Char(' '));
    }
    QString fileName() {
        // Two words and a number from 10 to 99 joined by hyphens, such as "list-core-57".
        return word() + QLatin1Char('-') + word() + QStringLiteral("-%1").arg(below(90) + 10);
    }

private:
    uint32_t m_state;
};

// The widget at `size` as the screen shows it: laid out, painted, without a window on any screen (so no
// focus and no blinking cursor), as opaque RGB.
QImage grabbed(QWidget& widget, QSize size) {
    // Lets the widget be shown, and so laid out and polished, without a window appearing on any
    // screen.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    // Delivers the events queued by resize and show, so the grab paints the final layout.
    QCoreApplication::sendPostedEvents();
    // Converting to RGB888 drops the alpha channel, so the result is opaque like the other inputs.
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB888);
    widget.hide();
    // A widget whose size limits or layout refuse the requested size gives a picture of another
    // size, which is treated as an error.
    if (image.size() != size) throw std::runtime_error("a widget did not take its size");
    return image;
}

// A sentence with a link in it, as an article's paragraph has.
QString paragraph(Words& words) {
    // A first sentence of 14 to 33 words, a three-word link, then three sentences of 10 to 27
    // words, which toLower turns wholly to lower case.
    QString text =
        words.sentence(14 + int(words.below(20))) + QStringLiteral(". <a href=\"https://docs.example.org/");
    text += words.word() + QStringLiteral("\">") + words.sentence(3) + QStringLiteral("</a> ");
    for (int s = 0; s < 3; ++s)
        text += words.sentence(10 + int(words.below(18))).toLower() + QStringLiteral(". ");
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

// One section's extra: a code block, a list or a table, in turn.
QString sectionExtra(Words& words, int section) {
    QString html;
    // Sections 0 and 3 get code, 1 and 4 a list, 2 and 5 a table.
    if (section % 3 == 0) {
        html = QStringLiteral("<pre style=\"background:#f6f8fa\">");
        const int first = int(words.below(uint32_t(kCode.size())));
        for (int line = 0; line < 5; ++line)
            html += kCode[(first + line) % kCode.size()].toHtmlEscaped() + QLatin1Char('\n');
        return html + QStringLiteral("</pre>");
    }
    if (section % 3 == 1) {
        html = QStringLiteral("<ul>");
        for (int item = 0; item < 4; ++item)
            html +=
                QStringLiteral("<li>") + words.sentence(6 + int(words.below(8))) + QStringLiteral("</li>");
        return html + QStringLiteral("</ul>");
    }
    // Five rows, each with a file name, a size from 12 to 9011 KB, a kind word and a four-word
    // note.
    html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\"><tr>"
                          "<th>Name</th><th>Size</th><th>Kind</th><th>Notes</th></tr>");
    for (int row = 0; row < 5; ++row)
        html += QStringLiteral("<tr><td>%1.png</td><td align=\"right\">%2 KB</td><td>%3</td><td>%4</td></tr>")
                    .arg(words.fileName())
                    .arg(words.below(9000) + 12)
                    .arg(words.word(), words.sentence(4));
    return html + QStringLiteral("</table>");
}

QString article(Words& words) {
    QString html = QStringLiteral("<h1>") + words.sentence(5) + QStringLiteral("</h1>");
    html += QStringLiteral("<p style=\"color:#6a737d\">12 March 2026 &middot; 6 min read</p>");
    // Six sections, each a heading of 3 to 5 words, two paragraphs, the section's extra and a
    // closing paragraph.
    for (int section = 0; section < 6; ++section) {
        html += QStringLiteral("<h2>") + words.sentence(3 + int(words.below(3))) + QStringLiteral("</h2>");
        html += paragraph(words) + paragraph(words);
        html += sectionExtra(words, section);
        html += paragraph(words);
    }
    return html;
}

QToolBar* addressBar(QWidget* parent, Words& words) {
    auto* bar = new QToolBar(parent);
    // Icons come from the parent's style, and the address field is owned by the bar.
    QStyle* style = parent->style();
    bar->addAction(style->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    bar->addAction(style->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
    bar->addAction(style->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Reload"));
    auto* address = new QLineEdit(
        QStringLiteral("https://docs.example.org/guide/%1-%2.html").arg(words.word(), words.word()), bar);
    bar->addWidget(address);
    bar->addAction(style->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"));
    return bar;
}

QTreeWidget* folderTree(Words& words) {
    auto* tree = new QTreeWidget;
    tree->setHeaderLabel(QStringLiteral("Folders"));
    // Five fixed top folders with folder icons, whose children get random two-word names.
    for (const char* top : {"Home", "Documents", "Pictures", "Projects", "Downloads"}) {
        auto* item = new QTreeWidgetItem(tree, {QString::fromLatin1(top)});
        item->setIcon(0, tree->style()->standardIcon(QStyle::SP_DirIcon));
        // The bound calls below(4) again at every test, so the child count is not one draw. At
        // least one child is made, and the loop stops at the first draw smaller than the number of
        // children already made.
        for (int child = 0; child < int(words.below(4)) + 1; ++child)
            new QTreeWidgetItem(item, {words.word() + QLatin1Char(' ') + words.word()});
    }
    tree->expandAll();
    // Index 2 is Pictures, which is shown as the current folder.
    tree->setCurrentItem(tree->topLevelItem(2));
    return tree;
}

QTableWidget* fileTable(Words& words) {
    const int rows = 60;
    auto* table = new QTableWidget(rows, 4);
    table->setHorizontalHeaderLabels({"Name", "Size", "Type", "Modified"});
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList types{"PNG image", "Text", "PDF document", "Folder", "JPEG image"};
    for (int row = 0; row < rows; ++row) {
        // Per row the type is drawn first, then the name, size and stamp, in that order from
        // words.
        const QString type = types[int(words.below(uint32_t(types.size())))];
        table->setItem(row, 0, new QTableWidgetItem(words.fileName()));
        table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("%1 KB").arg(words.below(50000) + 1)));
        table->setItem(row, 2, new QTableWidgetItem(type));
        // A stamp with month 1 to 9, day 10 to 27, hour 10 to 21 and a zero-padded minute. Each
        // chained arg fills the lowest remaining placeholder.
        table->setItem(row, 3,
                       new QTableWidgetItem(QStringLiteral("2026-0%1-%2 %3:%4")
                                                .arg(words.below(9) + 1)
                                                .arg(words.below(18) + 10)
                                                .arg(words.below(12) + 10)
                                                .arg(words.below(60), 2, 10, QLatin1Char('0'))));
    }
    // The name column takes whatever width the three fixed columns leave.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setColumnWidth(1, 120);
    table->setColumnWidth(2, 160);
    table->setColumnWidth(3, 180);
    // With SelectRows, this selects the whole fourth row, so the picture shows a highlight bar.
    table->selectRow(3);
    return table;
}

QGroupBox* generalGroup(Words& words) {
    auto* group = new QGroupBox(QStringLiteral("General"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Display name:"),
                 new QLineEdit(words.word() + QLatin1Char(' ') + words.word()));
    auto* language = new QComboBox;
    language->addItems({"English (United Kingdom)", "Deutsch", "Français", "Português"});
    form->addRow(QStringLiteral("Language:"), language);
    auto* theme = new QComboBox;
    theme->addItems({"Follow the system", "Light", "Dark"});
    // The theme, the recent-files count and the boxes vary with the seed; the language stays at
    // its first entry.
    theme->setCurrentIndex(int(words.below(3)));
    form->addRow(QStringLiteral("Theme:"), theme);
    auto* recent = new QSpinBox;
    recent->setRange(0, 50);
    recent->setValue(int(words.below(40)) + 5);
    form->addRow(QStringLiteral("Recent files kept:"), recent);
    for (const char* text : {"Open the last session at start", "Check for updates every week",
                             "Show hidden files", "Ask before closing several tabs"}) {
        auto* box = new QCheckBox(QString::fromLatin1(text));
        // Each option is ticked with chance one half. The empty label puts the box in the field
        // column.
        box->setChecked(words.below(2) == 0);
        form->addRow(QString(), box);
    }
    return group;
}

QGroupBox* networkGroup(Words& words) {
    auto* group = new QGroupBox(QStringLiteral("Network"));
    auto* form = new QFormLayout(group);
    auto* proxy = new QComboBox;
    proxy->addItems({"No proxy", "System proxy settings", "Manual proxy"});
    proxy->setCurrentIndex(int(words.below(3)));
    form->addRow(QStringLiteral("Proxy:"), proxy);
    form->addRow(QStringLiteral("Host:"),
                 new QLineEdit(QStringLiteral("proxy.%1.example.net").arg(words.word())));
    auto* port = new QSpinBox;
    port->setRange(1, 65535);
    // The port is fixed; only the proxy mode, the host word and the slider position vary with the
    // seed.
    port->setValue(3128);
    form->addRow(QStringLiteral("Port:"), port);
    auto* limit = new QSlider(Qt::Horizontal);
    limit->setRange(0, 100);
    limit->setValue(int(words.below(100)));
    form->addRow(QStringLiteral("Bandwidth limit:"), limit);
    return group;
}

// A dialog in front of the window that opened it, as a screenshot of the whole screen catches it: in
// the middle, with a thin frame and a soft shadow.
QImage inFront(QImage window, const QImage& dialog) {
    QPainter painter(&window);
    // Centred horizontally and a third of the way down; for example, a 560x170 dialog on 1920x1080
    // lands at (680, 303).
    const QRect place(QPoint((window.width() - dialog.width()) / 2, (window.height() - dialog.height()) / 3),
                      dialog.size());
    // Twelve rectangles of alpha 10, each one pixel smaller on every side and offset 4 right and 6
    // down. Where they overlap, the shadow darkens towards the dialog.
    for (int step = 12; step > 0; --step)
        painter.fillRect(place.adjusted(-step + 4, -step + 6, step + 4, step + 6), QColor(0, 0, 0, 10));
    painter.drawImage(place.topLeft(), dialog);
    painter.setPen(QColor(110, 112, 118));
    // A 1-pixel outline of a QRect covers one pixel beyond its right and bottom, so with the left
    // and top moved out by one, the frame sits just outside the dialog on all four sides.
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    return window;
}

} // namespace

QImage ScreenPictures::articlePage(uint32_t seed) {
    Words words(seed);
    // The page lives on the stack and owns the layout and every child widget, so all are deleted
    // at return.
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tabs = new QTabBar;
    // Three tabs with three-word titles, the middle one current.
    for (int tab = 0; tab < 3; ++tab)
        tabs->addTab(words.sentence(3));
    tabs->setCurrentIndex(1);
    layout->addWidget(tabs);
    layout->addWidget(addressBar(&page, words));
    auto* browser = new QTextBrowser;
    browser->document()->setDocumentMargin(48);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the page wraps to the window
    browser->setHtml(article(words));
    layout->addWidget(browser);
    return grabbed(page, QSize(kWidth, kHeight));
}

QImage ScreenPictures::fileWindow(uint32_t seed) {
    Words words(seed);
    QMainWindow window;
    // The menus stay empty; only their titles show in the bar.
    for (const char* menu : {"&File", "&Edit", "&View", "&Go", "&Bookmarks", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(menu));
    QToolBar* tools = window.addToolBar(QStringLiteral("Main"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* style = window.style();
    tools->addAction(style->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    tools->addAction(style->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Up"));
    tools->addAction(style->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("New Folder"));
    tools->addAction(style->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Delete"));
    tools->addAction(style->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Details"));
    auto* split = new QSplitter;
    split->addWidget(folderTree(words));
    split->addWidget(fileTable(words));
    // Gives the folder tree 280 pixels and the table the rest.
    split->setSizes({280, kWidth - 280});
    window.setCentralWidget(split);
    // The size and free-space figures come from words; the item count is fixed text.
    window.statusBar()->showMessage(QStringLiteral("60 items, 1 selected (%1 KB), %2 GB free")
                                        .arg(words.below(9000) + 100)
                                        .arg(words.below(400) + 20));
    return grabbed(window, QSize(kWidth, kHeight));
}

QImage ScreenPictures::settingsDialog(uint32_t seed) {
    Words words(seed);
    QDialog dialog;
    auto* outer = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    auto* pages = new QListWidget;
    pages->addItems({"General", "Appearance", "Network", "Privacy", "Shortcuts", "Advanced"});
    pages->setCurrentRow(0);
    // The fixed-width page list leaves the rest of the 880-pixel width to the two groups.
    pages->setFixedWidth(220);
    row->addWidget(pages);
    auto* column = new QVBoxLayout;
    column->addWidget(generalGroup(words));
    column->addWidget(networkGroup(words));
    // The stretch keeps the groups at the top, leaving the free space above the buttons.
    column->addStretch();
    row->addLayout(column);
    outer->addLayout(row);
    outer->addWidget(new QDialogButtonBox(QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Ok |
                                          QDialogButtonBox::Cancel | QDialogButtonBox::Apply));
    return grabbed(dialog, QSize(880, 620));
}

QImage ScreenPictures::questionDialog(uint32_t seed) {
    Words words(seed);
    QDialog dialog;
    auto* outer = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    // A 64x64 question icon from the dialog's style, aligned with the top of the text column.
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    auto* question = new QLabel(
        QStringLiteral("<b>Save the changes to \"%1.txt\" before closing?</b>").arg(words.fileName()));
    texts->addWidget(question);
    auto* detail = new QLabel(words.sentence(22) + QStringLiteral(". If you do not save, the changes of the "
                                                                  "last %1 minutes are lost.")
                                                       .arg(words.below(50) + 2));
    detail->setWordWrap(true);
    texts->addWidget(detail);
    texts->addWidget(new QCheckBox(QStringLiteral("Do not ask again")));
    texts->addStretch();
    // Stretch factor 1 gives the text column all the width the icon leaves, which is where the
    // detail wraps.
    row->addLayout(texts, 1);
    outer->addLayout(row);
    outer->addWidget(
        new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel));
    // grabbed fails if the dialog's layout does not let it take exactly 560x170.
    return grabbed(dialog, QSize(560, 170));
}

QImage ScreenPictures::flatTiles() {
    QImage image(1024, 512, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 200));
    QPainter painter(&image);
    // A fixed seed, so every call draws the same colours.
    Words words(3);
    // 31x31 fills on a 32-pixel grid leave one grey line between cells. The hue is one of eight,
    // from 0 to 315 in steps of 45.
    for (int y = 0; y < 512; y += 32)
        for (int x = 0; x < 1024; x += 32)
            painter.fillRect(x, y, 31, 31, QColor::fromHsv(int(words.below(8)) * 45, 150, 220));
    return image;
}

QImage ScreenPictures::mixed(int index) {
    // Seeds start at 30001, and the scene is index mod 6: 1 is a file window; 3 and 5 add the
    // settings or the save question in front of one; 0, 2 and 4 are article pages. For example,
    // index 3 uses seed 30004 for both the window and its dialog.
    const uint32_t seed = uint32_t(index) + 30001u;
    switch (index % 6) {
    case 1:
        return fileWindow(seed);
    case 3:
        return inFront(fileWindow(seed), settingsDialog(seed));
    case 5:
        return inFront(fileWindow(seed), questionDialog(seed));
    default:
        return articlePage(seed);
    }
}

QStringList ScreenPictures::write(int count, const QString& folder, const QString& prefix) {
    QDir().mkpath(folder);
    QStringList paths;
    // Pictures are built and saved one at a time on the calling thread. The first failed save
    // throws and leaves the earlier files in place.
    for (int i = 0; i < count; ++i) {
        paths << QDir(folder).filePath(
            QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1, 3, 10, QLatin1Char('0')));
        if (!mixed(i).save(paths.back(), "PNG")) throw std::runtime_error("could not write a screenshot");
    }
    return paths;
}
