/*
 * Builds the main window as a fixed-size form. Its controls are placed from design units through
 * tw, chained into one tab order and wired to their handlers, and the list-command, saved-list,
 * folder-watch and drag helpers are made once those controls exist. Form_Load restores the options
 * after the handlers are connected, and each later change of an option, the slider or the folder
 * is written to OptionStore at once. Start Joining snapshots the list and options into a
 * JoinRequest, locks the list, runs modJoinImages::JoinImages through FormJoinControls, and ends
 * with DoneBox or a nothing-written box. The layout, output and stitching options change together
 * through the Layout dialog.
 */
#include "Form1.h"

#include "DoneBox.h"
#include "FormMetrics.h"

#include "FormFolderWatch.h"
#include "FormJoinControls.h"
#include "FormListCommands.h"
#include "FormProjects.h"
#include "Main.h"
#include "PercentSlider.h"
#include "PictureButton.h"
#include "PointerRules.h"
#include "ProjectDocument.h"
#include "SkinFramework.h"
#include "SliderAccessible.h"
#include "Splash.h"
#include "core/NumberedSteps.h"
#include "core/OptionTexts.h"
#include "imagelist/AddImages.h"
#include "imagelist/DragReorder.h"
#include "imagelist/FolderScan.h"
#include "imagelist/FolderTools.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListEditing.h"
#include "imagelist/ListHistory.h"
#include "join/ConverterReader.h"
#include "join/JoinPaths.h"
#include "join/PictureBox.h"
#include "join/modJoinImages.h"
#include "options/JoinOptionSettings.h"
#include "options/LayoutDialog.h"
#include "options/LayoutSettings.h"
#include "options/OptionStore.h"
#include "options/OutputSettings.h"
#include "options/SettingsKeys.h"
#include "options/StitchSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Pictures.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

namespace {
// Positions and sizes are in design units and go through tw. The caption doubles as the accessible
// name, which callers replace where the caption alone says little, as with "..." and "Layout…".
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(Form1::tw(left), Form1::tw(top), Form1::tw(width), Form1::tw(height));
    button->setFont(FormMetrics::font(11.25));
    button->setAccessibleName(caption);
    return button;
}

// Options made in the same frame share a parent, and Qt's radio buttons are auto-exclusive among
// siblings by default, so each frame's pair acts as one group.
QRadioButton* makeOption(QGroupBox* frame, const char* name, const QString& caption, int left, int top,
                         int width, int height) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QLatin1String(name));
    option->setGeometry(Form1::tw(left), Form1::tw(top), Form1::tw(width), Form1::tw(height));
    option->setAutoFillBackground(true);
    option->setAccessibleName(caption);
    return option;
}

// The frame becomes the parent of its options and buttons, so their coordinates count from the
// frame's corner, not the window's.
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(Form1::tw(left), Form1::tw(top), Form1::tw(width), Form1::tw(height));
    frame->setAutoFillBackground(true);
    frame->setAccessibleName(caption);
    return frame;
}

// Tab stops at the selected option of a pair, as on every desktop; the arrow keys move between them.
// With neither selected both stay stops, so the pair can still be reached.
void keepTabStopOnSelectedOption(QRadioButton* first, QRadioButton* second) {
    // For example, with Option1 checked and Option2 clear, Option1 gets StrongFocus and Option2
    // ClickFocus; with both clear, as a stored state can leave them, both get StrongFocus.
    auto update = [first, second] {
        const bool none = !first->isChecked() && !second->isChecked();
        for (QRadioButton* option : {first, second}) {
            const bool stop = none || option->isChecked();
            option->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    QObject::connect(first, &QRadioButton::toggled, first, update);
    QObject::connect(second, &QRadioButton::toggled, second, update);
    // Runs once now so the policies match the state at creation, before any toggled signal
    // arrives.
    update();
}
} // namespace

// Forwards to FormMetrics so the free helpers above and the members convert design units the same
// way.
int Form1::tw(int twips) {
    return FormMetrics::tw(twips);
}

// The order matters. The controls must exist before the tab order, the drag helper and the
// connections refer to them. Form_Load comes last because the options it restores fire the
// connected handlers, which write each value back to the store.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    buildControls();
    setTabOrderOfTheForm();
    m_drag = std::make_unique<DragReorder>(*ListView1);
    connectHandlers();
    listCommands = new FormListCommands(*this); // owned by the window
    // listCommands is made first because the saved-list and folder-watch helpers both take it.
    projects = new FormProjects(*this, *listCommands);
    folderWatch = new FormFolderWatch(*this, *listCommands);
    setAcceptDrops(true);
    Form_Load();
}

// The three drawing surfaces are made with new and no parent in buildHiddenParts, so they are
// deleted here; the widgets are children of the window and go with it.
Form1::~Form1() {
    delete pictFinal;
    delete newpic;
    delete Creator;
}

void Form1::buildControls() {
    // The size is fixed, so the design-unit layout below never has to follow a resize.
    setFixedSize(tw(8040), tw(9075));
    setFont(FormMetrics::font(9));
    setAutoFillBackground(true);
    // The background is painted white; autoFillBackground above is what makes the palette's window
    // colour show.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // In the order of the form, which is also the order they stack in.
    buildListControls();
    buildAddingButtons();
    buildOptionFrames();
    buildOutputControls();
    buildHiddenParts();
}

void Form1::buildListControls() {
    PushButton8 = makeButton(this, "PushButton8", tr("Help"), 120, 120, 7800, 405);

    ListView1 = new ImageListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(tw(120), tw(630), tw(6855), tw(2535));
    ListView1->setToolTip(tr("Drag and drop files here. Double-click item to remove it. Move bar to "
                             "right and out of window to reveal full names."));
    ListView1->setAccessibleName(tr("PNG File(s)"));
    ListView1->setAccessibleDescription(ListView1->toolTip()); // a list offers no tooltip to screen readers

    // The move buttons are made as PictureButton rather than through makeButton, so their font and
    // accessible name are set in the loop below.
    auto* up = new PictureButton(tr("Move Up"), this);
    auto* down = new PictureButton(tr("Move Down"), this);
    PushButton3 = up;
    PushButton5 = down;
    PushButton3->setObjectName(QStringLiteral("PushButton3"));
    PushButton5->setObjectName(QStringLiteral("PushButton5"));
    PushButton3->setGeometry(tw(7080), tw(630), tw(840), tw(1200));
    PushButton5->setGeometry(tw(7080), tw(1950), tw(840), tw(1200));
    PushButton3->setIcon(QIcon(QStringLiteral(":/buttons/move-up.png")));
    PushButton5->setIcon(QIcon(QStringLiteral(":/buttons/move-down.png")));
    for (QPushButton* button : {PushButton3, PushButton5}) {
        button->setFont(FormMetrics::font(11.25));
        button->setAccessibleName(button->text());
    }
}

void Form1::buildAddingButtons() {
    PushButton1 = makeButton(this, "PushButton1", tr("Add PNG File(s)"), 120, 3270, 3840, 405);
    PushButton4 = makeButton(this, "PushButton4", tr("Add All PNG File(s) In Folder"), 4080, 3270, 3840, 405);
    PushButton6 = makeButton(this, "PushButton6", tr("Clear List"), 120, 3780, 3840, 405);
    PushButton7 = makeButton(this, "PushButton7", tr("Load Sample/Example Files"), 4080, 3780, 3840, 405);
}

void Form1::buildOptionFrames() {
    Frame2 = makeFrame(this, "Frame2", tr("Picture Formation"), 120, 4260, 7800, 1065);
    Option1 = makeOption(Frame2, "Option1", tr("Left and right (horizontal)"), 240, 300, 3495, 255);
    Option2 = makeOption(Frame2, "Option2", tr("Up and down (vertical)"), 240, 650, 2295, 255);
    // Horizontal and full-sized are the defaults until RestoreOptions reads the stored choices.
    Option1->setChecked(true);
    // In the free part of the frame, right of the direction options, lined up with the frame's right
    // inner edge as the options are with its left.
    PushButton10 = makeButton(Frame2, "PushButton10", tr("Layout…"), 5280, 330, 2280, 405);
    PushButton10->setAccessibleName(tr("Layout options"));
    PushButton10->setAccessibleDescription(
        tr("Alignment, gaps, margin, background, common size and wrapping, with a preview"));

    Frame1 = makeFrame(this, "Frame1", tr("Join Images As.."), 120, 5400, 7800, 1635);
    Option6 = makeOption(Frame1, "Option6", tr("Full-sized"), 240, 300, 1335, 255);
    Option7 = makeOption(Frame1, "Option7", tr("Reduced-size:"), 240, 650, 1935, 255);
    Option6->setChecked(true);
    SliderAccessible::install(); // assistive technology reads the slider as a per cent
    Slider2 = new PercentSlider(Qt::Horizontal, Frame1);
    Slider2->setObjectName(QStringLiteral("Slider2"));
    Slider2->setGeometry(tw(240), tw(960), tw(7335), tw(495));
    // The slider covers 1 to 100 per cent and starts at 40. Full size is chosen with Option6, not
    // with a slider value, so 0 is never needed here.
    Slider2->setRange(1, 100);
    Slider2->setValue(40);
    Slider2->setSingleStep(1);
    Slider2->setPageStep(10);
    Slider2->setTickPosition(QSlider::TicksBelow);
    Slider2->setTickInterval(10);
    Slider2->setAccessibleName(tr("Reduced size in per cent"));
}

void Form1::buildOutputControls() {
    Frame3 = makeFrame(this, "Frame3", tr("Save Results To This Folder"), 120, 7110, 7800, 810);
    Text1 = new QLineEdit(Frame3);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw(240), tw(300), tw(6495), tw(345));
    Text1->setAccessibleName(tr("Save Results To This Folder"));
    // The caption is only dots, so the accessible name says what the button does.
    PushButton9 = makeButton(Frame3, "PushButton9", QStringLiteral("..."), 6840, 300, 720, 345);
    PushButton9->setAccessibleName(tr("Choose the folder for the results"));

    PushButton2 = makeButton(this, "PushButton2", tr("Start Joining"), 120, 8025, 7800, 405);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(tw(120), tw(8550), tw(7800), tw(405));
    // The bar runs from 0 to 100; PushButton2_Click puts it back to 0 when a join wrote nothing.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setAccessibleName(tr("Progress Bar"));
}

void Form1::buildHiddenParts() {
    // The drawing surfaces lie below the visible area and are never shown.
    pictFinal = new PictureBox(QStringLiteral("pictFinal"), QRect(tw(240), tw(9660), tw(495), tw(495)));
    // For example, newpic's top, tw(9720), lies past the window's fixed height, tw(9075), which is
    // why none of the three surfaces can be seen.
    newpic = new PictureBox(QStringLiteral("newpic"), QRect(tw(960), tw(9720), tw(735), tw(615)));
    Creator = new PictureBox(QStringLiteral("Creator"), QRect(tw(1920), tw(9720), tw(615), tw(645)));

    SkinFramework1 = new SkinFramework(this);
    SkinFramework1->setObjectName(QStringLiteral("SkinFramework1"));
    // setParent with the splash's own flags keeps its window type while making the form its
    // parent, so it is deleted with the form.
    SplashWindow = new Splash();
    SplashWindow->setParent(this, SplashWindow->windowFlags());
}

void Form1::setTabOrderOfTheForm() {
    // Each widget's Tab successor is the next one in this list; the list view comes first and the
    // folder button last.
    const QList<QWidget*> order{ListView1,   Option2,     Option1,     PushButton10, PushButton3, PushButton5,
                                Option6,     Option7,     Slider2,     PushButton1,  PushButton4, PushButton2,
                                PushButton6, PushButton7, PushButton8, Text1,        PushButton9};
    // Stops one short so each call links a widget to the next one: 17 widgets give 16 setTabOrder
    // calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    // Comes after the chain because the focus policies set for each option pair decide which
    // button of the pair Tab lands on.
    keepTabStopOnSelectedOption(Option1, Option2);
    keepTabStopOnSelectedOption(Option6, Option7);
}

void Form1::connectHandlers() {
    connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(PushButton6, &QPushButton::clicked, this, &Form1::PushButton6_Click);
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    connect(PushButton8, &QPushButton::clicked, this, &Form1::PushButton8_Click);
    connect(PushButton9, &QPushButton::clicked, this, &Form1::PushButton9_Click);
    connect(PushButton10, &QPushButton::clicked, this, &Form1::PushButton10_Click);
    // Hovering a command button asks for the custom pointer, and hovering the window or the two
    // option frames asks for the default; both handlers leave a busy pointer alone.
    new PointerRules(
        commandButtons(), {this, Frame1, Frame2}, [this] { CommandButton_MouseMove(); },
        [this] { Background_MouseMove(); }); // owned by the window
    // An option button reports a click when it becomes selected, by the user or in code; being
    // cleared by its partner is not a click of its own.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(Option6, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option6_Click();
    });
    connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option7_Click();
    });
    // Each move of the slider and each edit of the folder text is saved at once, so restoring them
    // in RestoreOptions also writes the store.
    connect(Slider2, &QSlider::valueChanged, this, &Form1::Slider2_Change);
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    // The list view's own signals feed the list-editing and drag-reorder handlers below.
    connect(ListView1, &ImageListView::KeyDown, this, &Form1::ListView1_KeyDown);
    connect(ListView1, &ImageListView::DblClick, this, &Form1::ListView1_DblClick);
    connect(ListView1, &ImageListView::ItemClick, this, &Form1::ListView1_ItemClick);
    connect(ListView1, &ImageListView::MouseDown, this, &Form1::ListView1_MouseDown);
    connect(ListView1, &ImageListView::MouseMove, this, &Form1::ListView1_MouseMove);
    connect(ListView1, &ImageListView::MouseUp, this, &Form1::ListView1_MouseUp);
    connect(ListView1, &ImageListView::OLEDragOver, this, &Form1::ListView1_OLEDragOver);
    connect(ListView1, &ImageListView::OLEDragDrop, this, &Form1::ListView1_OLEDragDrop);
}

// The ten push buttons, for the pointer rules; the list and the option buttons are not among them,
// so they keep the default pointer.
QList<QAbstractButton*> Form1::commandButtons() const {
    return {PushButton1, PushButton2, PushButton3, PushButton4, PushButton5,
            PushButton6, PushButton7, PushButton8, PushButton9, PushButton10};
}

LayoutDialog* Form1::shownLayoutDialog() const {
    return layoutDialog;
}

// m_pointer remembers the shape so the mouse-move handlers can keep a busy pointer until
// PushButton2_Click resets it.
void Form1::setMousePointer(Pointer pointer) {
    m_pointer = pointer;
    switch (pointer) {
    case Pointer::Busy:
        setCursor(Qt::WaitCursor);
        break;
    case Pointer::Custom:
        // When Form_Load loaded no cursor, the custom pointer falls back to the pointing hand.
        setCursor(MouseIcon ? *MouseIcon : QCursor(Qt::PointingHandCursor));
        break;
    case Pointer::Default:
        unsetCursor();
        break;
    }
}

void Form1::setOptionValue(QRadioButton* option, bool selected) {
    // An unchanged state does nothing, so no toggled signal fires and nothing is written to the
    // store.
    if (option->isChecked() == selected) return;
    if (selected) {
        option->setChecked(true);
        return;
    }
    // Qt keeps one button of an exclusive group checked; a stored state may clear both.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void Form1::Form_Load() {
    // Start-up steps that fail after their file was found are skipped; the window still appears.
    NumberedSteps steps(this, QStringLiteral("Form1.Form_Load"), NumberedSteps::Mode::Quiet);
    // Previews read what Qt's readers do not know as the join does, with its converter.
    ConverterReader::install();
    steps(1, [&] { Main::ApplySkin(*this, *SkinFramework1); });
    steps(2, [&] { Main::CenterForm(this); });
    steps(3, [&] {
        const QString cursorPath = Main::ProgramFile(QStringLiteral("/HAND-M.CUR"));
        // A missing cursor file ends the step early. An unreadable one gives a null pixmap. In
        // both cases MouseIcon stays empty and the custom pointer is the pointing hand.
        if (!Main::FileExists(cursorPath)) return;
        const QPixmap picture(cursorPath);
        const QPoint hotspot = Pictures::cursorHotspot(cursorPath);
        if (!picture.isNull()) MouseIcon = QCursor(picture, hotspot.x(), hotspot.y());
    });
    steps(4, [&] { Main::OpenHomePageByChance(); });
    steps(5, [&] { SplashWindow->SplashShow(); });
    steps(6, [&] { setWindowTitle(QStringLiteral("Corvalith")); });
    steps(7, [&] {
        QIcon icon;
        // Each size is added on its own so the window system can pick the one nearest the size it
        // draws.
        for (int size : {32, 48, 128, 256})
            icon.addFile(QStringLiteral(":/icons/corvalith-%1.png").arg(size), QSize(size, size));
        setWindowIcon(icon);
    });
    steps(8, [&] {
        ListView1->setHeaderLabels({tr("PNG File(s)")});
        // The single column starts 400 pixels wide; dragging its edge past the list shows long
        // names, as the list's tooltip says.
        ListView1->header()->resizeSection(0, 400);
    });
    // Comes last because restoring sets controls whose handlers are already connected, and those
    // handlers write each value back.
    steps(9, [&] { RestoreOptions(); });
}

void Form1::RestoreOptions() {
    NumberedSteps steps(this, QStringLiteral("Form1.Form_Load"), NumberedSteps::Mode::Quiet);
    // A stored text that is neither a truth value nor a number leaves the control as it is.
    auto restoreOption = [&](QRadioButton* option, QLatin1StringView key, const char* fallback) {
        // A missing key reads as the fallback, so a first start selects Option1 and Option6 and
        // clears their partners.
        const std::optional<bool> value =
            OptionStore::toBool(OptionStore::read(key, QLatin1String(fallback)));
        // A stored false is applied too, so a pair saved with both buttons cleared comes back with
        // both cleared.
        if (value) setOptionValue(option, *value);
    };
    steps(1, [&] { restoreOption(Option1, SettingsKeys::Option1, "1"); });
    steps(2, [&] { restoreOption(Option2, SettingsKeys::Option2, "0"); });
    steps(3, [&] { restoreOption(Option6, SettingsKeys::Option6, "1"); });
    steps(4, [&] { restoreOption(Option7, SettingsKeys::Option7, "0"); });
    steps(5, [&] {
        // The stored text is parsed within the slider's minimum and maximum, with the current
        // value (40 at first) as the fallback; when no number comes back, the slider stays as it
        // is.
        const std::optional<int> position = OptionTexts::parseWholeNumber(
            OptionStore::read(SettingsKeys::Slider2, QString::number(Slider2->value())), Slider2->minimum(),
            Slider2->maximum());
        if (position) Slider2->setValue(*position);
    });
    steps(6, [&] {
        // Setting the text fires Text1_Change, which stores it again.
        Text1->setText(OptionStore::read(SettingsKeys::Text1, OptionStore::defaultOutputFolder()));
    });
    steps(7, [&] {
        // The three option groups are read from the store together and replace the members;
        // joinRequest and the Layout dialog use them from here on.
        Layout = LayoutSettings::load();
        Output = OutputSettings::load();
        Stitching = StitchSettings::load();
    });
}

void Form1::writeLayoutGroup() {
    NumberedSteps steps(this, QStringLiteral("Form1.Option1_Click"), NumberedSteps::Mode::Quiet);
    // Both buttons of the pair are written on a click of either, because selecting one clears the
    // other and both states must be stored. For example, selecting Option2 stores Option1 as off
    // and Option2 as on.
    steps(1,
          [&] { OptionStore::write(SettingsKeys::Option1, OptionTexts::switchText(Option1->isChecked())); });
    steps(2,
          [&] { OptionStore::write(SettingsKeys::Option2, OptionTexts::switchText(Option2->isChecked())); });
}

void Form1::writeSizeGroup() {
    NumberedSteps steps(this, QStringLiteral("Form1.Option6_Click"), NumberedSteps::Mode::Quiet);
    steps(1,
          [&] { OptionStore::write(SettingsKeys::Option6, OptionTexts::switchText(Option6->isChecked())); });
    steps(2,
          [&] { OptionStore::write(SettingsKeys::Option7, OptionTexts::switchText(Option7->isChecked())); });
}

void Form1::Option1_Click() {
    writeLayoutGroup();
}
void Form1::Option2_Click() {
    writeLayoutGroup();
}
void Form1::Option6_Click() {
    writeSizeGroup();
}
void Form1::Option7_Click() {
    writeSizeGroup();
}

void Form1::Slider2_Change() {
    NumberedSteps steps(this, QStringLiteral("Form1.Slider2_Change"), NumberedSteps::Mode::Quiet);
    // Runs on every value change, so dragging the slider writes each position it passes.
    steps(1, [&] { OptionStore::write(SettingsKeys::Slider2, QString::number(Slider2->value())); });
}

void Form1::Text1_Change() {
    NumberedSteps steps(this, QStringLiteral("Form1.Text1_Change"), NumberedSteps::Mode::Quiet);
    steps(1, [&] { OptionStore::write(SettingsKeys::Text1, Text1->text()); });
}

void Form1::PushButton1_Click() {
    // The filter index remembered from the last dialog; a missing or non-numeric value reads as 0,
    // and a negative one is raised to 0.
    const int lastFilter = std::max(0, OptionStore::read(SettingsKeys::AddFilter, QString()).toInt());
    int filter = lastFilter;
    // AddPngFiles may change filter through the pointer. The folder it answers is remembered as
    // the next dialog's starting folder.
    const QString folder =
        AddImages::AddPngFiles(*this, OptionStore::read(SettingsKeys::AddFolder, QString()), &filter);
    // An empty folder answer stores nothing, neither the folder nor the filter.
    if (folder.isEmpty()) return;
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton1_Click"), NumberedSteps::Mode::Quiet);
    steps(1, [&] { OptionStore::write(SettingsKeys::AddFolder, folder); });
    // The filter is written only when the dialog changed it.
    if (filter != lastFilter)
        steps(2, [&] { OptionStore::write(SettingsKeys::AddFilter, QString::number(filter)); });
}
void Form1::PushButton4_Click() {
    AddImages::AddPngFilesInFolder(*this);
}
void Form1::ListView1_OLEDragOver(QDragMoveEvent* event) {
    AddImages::DragOver(event, listCommands->joinRunning());
}
void Form1::ListView1_OLEDragDrop(QDropEvent* event) {
    // A single saved-list document is opened; any other drop is handed to AddImages, again along
    // with whether a join runs.
    if (!openDroppedDocument(event)) AddImages::Drop(*this, event, listCommands->joinRunning());
}

bool Form1::openDroppedDocument(QDropEvent* event) {
    // Only one dropped file with a document name counts as a saved list; several files, even with
    // documents among them, answer false and the caller decides.
    const QStringList paths = AddImages::droppedPaths(event->mimeData());
    // While a join runs the drop is refused as any other: the list stays as the join found it.
    if (paths.size() != 1 || !ProjectDocument::isDocumentName(paths.first()) || listCommands->joinRunning())
        return false;
    // Answering with a copy action tells the drag source the file was copied, not moved.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Its boxes wait until the file manager has its drop answered.
    const QString path = paths.first();
    // Queued so OpenDocument runs after this drop handler returns; path is copied into the lambda
    // because paths is local.
    QMetaObject::invokeMethod(
        projects, [this, path] { projects->OpenDocument(path); }, Qt::QueuedConnection);
    return true;
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    const QStringList paths = AddImages::droppedPaths(event->mimeData());
    // The same test as openDroppedDocument, so a drag the window would refuse already shows as
    // refused while it hovers.
    if (paths.size() == 1 && ProjectDocument::isDocumentName(paths.first()) && !listCommands->joinRunning()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void Form1::dropEvent(QDropEvent* event) {
    if (!openDroppedDocument(event)) event->ignore();
}

void Form1::tell(const QString& text) {
    Services::dialogs().messageBox(this, text, QStringLiteral("Corvalith"), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::None);
}

void Form1::setListButtonsEnabled(bool enabled) {
    // Help, the folder button and Layout stay usable; PushButton2 is switched by PushButton2_Click
    // itself.
    for (QPushButton* button : {PushButton1, PushButton3, PushButton4, PushButton5, PushButton6, PushButton7})
        button->setEnabled(enabled);
}

JoinRequest Form1::joinRequest() const {
    JoinRequest request;
    request.items = ListView1->texts();
    // The direction comes from Option2 alone, so with neither direction selected the request is
    // horizontal.
    request.vertical = Option2->isChecked();
    // Full size is 0. With Option7 selected and the slider at 40, the join reduces to 40 per cent;
    // with Option6 it gets 0, whatever the slider shows.
    request.reducePercent = Option7->isChecked() ? Slider2->value() : 0;
    request.layout = Layout;
    request.outputOptions = Output;
    request.stitching = Stitching;
    request.output = Text1->text();
    return request;
}

void Form1::setJoinRequest(const JoinRequest& request) {
    // Replacing the rows is one history edit under the name "Open List", recorded as a single
    // step.
    ListView1->history().edit(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Open List")),
                              [&] { ListView1->setRows(request.items); });
    // Setting the options fires their handlers, so the loaded choices are also stored.
    setOptionValue(request.vertical ? Option2 : Option1, true);
    // A positive percent sets the slider before selecting Option7; 0 selects full size and leaves
    // the slider where it is.
    if (request.reducePercent > 0) {
        Slider2->setValue(request.reducePercent);
        setOptionValue(Option7, true);
    } else {
        setOptionValue(Option6, true);
    }
    Text1->setText(request.output);
    // Layout_Change replaces the three option groups and stores them in one write.
    Layout_Change(request.layout, request.outputOptions, request.stitching);
}

void Form1::PushButton2_Click() {
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton2_Click"));
    // With an empty list, only the message is shown; nothing is locked or changed.
    if (!steps.test(100, [&] { return ListView1->count() >= 1; })) {
        steps(128, [&] { tell(tr("No files added.")); });
        return;
    }
    // The join takes the rows as they are now; nothing changes the list until it has ended.
    steps(102, [&] {
        // PushButton2 is disabled along with the list buttons, so a second click cannot start
        // another join over this one.
        setListButtonsEnabled(false);
        PushButton2->setEnabled(false);
    });
    steps(104, [&] { setMousePointer(Pointer::Busy); });
    // The join takes the list and the options as they are now, and keeps them to its end.
    JoinRequest request;
    // This snapshot is what the join uses; later edits do not reach it.
    steps(106, [&] { request = joinRequest(); });
    // FormJoinControls lives on this stack for the length of the join.
    FormJoinControls controls(*this);
    std::optional<JoinReport> report;
    // Both directions make the same call, since the request carries the direction. With neither
    // selected, no join runs, report stays empty, and DoneBox is shown over an empty report with
    // OK only.
    if (steps.test(108, [&] { return Option2->isChecked(); })) {
        steps(110, [&] { report = modJoinImages::JoinImages(controls, request); });
    } else if (steps.test(112, [&] { return Option1->isChecked(); })) {
        steps(114, [&] { report = modJoinImages::JoinImages(controls, request); });
    }
    // After a close during the join, the buttons stay disabled and the pointer busy, since the
    // program is leaving.
    if (m_closing) return; // the window is gone: nothing to announce, nothing to restore
    // A join that did not run leaves LastResult empty.
    LastResult = report ? report->written : QStringList();
    if (report && report->wroteNothing()) {
        // A join that wrote nothing is not done: the bar goes back, and the box says so.
        ProgressBar1->setValue(0);
        steps(122, [&] { tell(tr("Nothing was written.")); });
    } else {
        // The listed count comes from the snapshot, not from the list's current length.
        steps(122, [&] { DoneBox::show(this, report ? *report : JoinReport(), int(request.items.size())); });
    }
    // The pointer and the buttons come back only after the box is closed, so the list stays locked
    // while the box shows.
    steps(124, [&] { setMousePointer(Pointer::Default); });
    steps(126, [&] {
        PushButton2->setEnabled(true);
        setListButtonsEnabled(true);
    });
}

void Form1::PushButton3_Click() {
    ListEditing::MoveUp(*ListView1);
}
void Form1::PushButton5_Click() {
    ListEditing::MoveDown(*ListView1);
}

void Form1::PushButton6_Click() {
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton6_Click"));
    steps(100, [&] { ListEditing::Clear(*ListView1); });
}

void Form1::PushButton7_Click() {
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton7_Click"));
    const QString folder = Main::ProgramFile(QStringLiteral("/Samples"));
    QStringList names;
    // Every file in the samples folder, whatever its type.
    steps(100, [&] { names = FolderScan::ListFolderFiles(folder, QStringLiteral("*.*")); });
    steps(102, [&] {
        // settle before the appends and one record after them make all the samples a single add
        // step in the history; each append runs as its own step 104.
        ListView1->history().settle();
        for (const QString& name : names)
            steps(104, [&] { ListView1->AppendImagePath(folder + FileSystem::separator() + name); });
        ListView1->history().record(ListHistory::AddStep);
    });
    // The answer starts as No, so a step that fails to show the box does not open the folder.
    Dialogs::Answer answer = Dialogs::Answer::No;
    steps(106, [&] {
        answer = Services::dialogs().messageBox(
            this,
            tr("Would you like this software to open the folder where these sample files are "
               "stored (so that you can view them before working with them)?"),
            QStringLiteral("Corvalith"), Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    });
    if (answer == Dialogs::Answer::Yes)
        steps(108, [&] { Services::shell().openFolder(this, folder + FileSystem::separator()); });
}

void Form1::PushButton8_Click() {
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton8_Click"));
    steps(100, [&] {
        Services::dialogs().messageBox(
            this,
            tr("If the software does not produce results, make sure that the Qt 6 libraries it "
               "needs are installed (its Debian package brings them in) and that the output folder "
               "can be written. The package, the manual (man corvalith) and the README are at: ") +
                Main::HomePageAddress() +
                tr("\r\rQuestions? Please contact Team Tarvelkin at https://tarvelkin.org/contact"),
            QStringLiteral("Corvalith"), Dialogs::Buttons::Ok, Dialogs::Icon::None);
    });
}

void Form1::PushButton9_Click() {
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton9_Click"));
    QString folder;
    steps(100, [&] { folder = FolderTools::BrowseForFolder(this, tr("Please select folder:")); });
    // An empty answer, as from a cancelled browse, leaves the folder field unchanged.
    if (steps.test(102, [&] { return folder.isEmpty(); })) return;
    bool endsInSeparator = false;
    // For example, /home/u/out becomes /home/u/out/, while a path already ending in the separator
    // is taken as it is; either way, Text1_Change stores the new text.
    steps(104, [&] { endsInSeparator = folder.endsWith(QDir::separator()); });
    if (!endsInSeparator) {
        steps(106, [&] { Text1->setText(folder + QDir::separator()); });
    } else {
        steps(108, [&] { Text1->setText(folder); });
    }
}

void Form1::PushButton10_Click() {
    NumberedSteps steps(this, QStringLiteral("Form1.PushButton10_Click"));
    QStringList paths;
    steps(100, [&] { paths = ListView1->texts(); });
    // The preview shows the join as Start Joining would make it now; with neither direction
    // selected (no join at all) it shows left to right.
    bool vertical = false;
    // A reduction is passed only with Option7 selected, so at full size the preview gets none;
    // JoinPaths::ReductionFactor turns the slider's percent into the factor.
    std::optional<float> reduction;
    steps(102, [&] {
        vertical = Option2->isChecked();
        if (Option7->isChecked()) reduction = JoinPaths::ReductionFactor(Slider2->value());
    });
    steps(104, [&] {
        auto* dialog = new LayoutDialog(this, paths, vertical, reduction, Layout, Output, Stitching);
        // The dialog is deleted when closed, so each click builds a fresh one; layoutDialog is
        // what shownLayoutDialog answers.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        layoutDialog = dialog;
        // The options change on OK only; Cancel and Esc leave them as they were.
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            // Only a real change calls Layout_Change, so OK without edits writes nothing.
            if (dialog->layoutOptions() != Layout || dialog->outputOptions() != Output ||
                dialog->stitchOptions() != Stitching)
                Layout_Change(dialog->layoutOptions(), dialog->outputOptions(), dialog->stitchOptions());
        });
        // open() shows the dialog window-modal and returns at once; the accepted signal carries
        // the result.
        dialog->open();
    });
}

void Form1::Layout_Change(const LayoutOptions& layout, const OutputOptions& output,
                          const StitchOptions& stitching) {
    // The members change first, so the single store write records the new values.
    Layout = layout;
    Output = output;
    Stitching = stitching;
    NumberedSteps steps(this, QStringLiteral("Form1.Layout_Change"), NumberedSteps::Mode::Quiet);
    // One write of the store, so that the stored options always describe one moment.
    steps(1, [&] { OptionStore::write(JoinOptionSettings::texts(Layout, Output, Stitching)); });
}

void Form1::ListView1_KeyDown(int key, Qt::KeyboardModifiers) {
    // Only Delete removes a row, and not while listCommands refuses edits during a join.
    if (key != Qt::Key_Delete || listCommands->refusedWhileJoining()) return;
    ListEditing::RemoveCurrentRow(*ListView1);
}

void Form1::ListView1_DblClick() {
    if (listCommands->refusedWhileJoining()) return;
    ListEditing::RemoveCurrentRow(*ListView1);
}

void Form1::ListView1_ItemClick(QTreeWidgetItem* item) {
    // Each click hands the drag helper the drag icon's path in the program folder.
    m_drag->itemClick(item, Main::ProgramFile(QStringLiteral("/drag.ico")));
}

void Form1::ListView1_MouseDown() {
    m_drag->mouseDown();
}

void Form1::ListView1_MouseUp() {
    m_drag->mouseUp();
}

void Form1::ListView1_MouseMove(Qt::MouseButtons, QPointF position, QPointF) {
    // Over the list the pointer is the default one, unless a join made it busy.
    if (m_pointer != Pointer::Busy) setMousePointer(Pointer::Default);
    // While a join runs, mouse moves do not reach the drag helper, so rows cannot be dragged to
    // new places under the join.
    if (!listCommands->joinRunning()) m_drag->mouseMove(position);
}

void Form1::CommandButton_MouseMove() {
    if (m_pointer != Pointer::Busy) setMousePointer(Pointer::Custom);
}

void Form1::Background_MouseMove() {
    if (m_pointer != Pointer::Busy) setMousePointer(Pointer::Default);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program at once; every option was saved when it changed. A
    // join or scan running meanwhile sees the window closing and ends without a result.
    m_closing = true;
    // m_closing is set before exit, so when JoinImages returns to PushButton2_Click no box is
    // shown and nothing is restored; exit(0) ends the event loop with status 0.
    event->accept();
    QCoreApplication::exit(0);
}
