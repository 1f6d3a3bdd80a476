#pragma once

#include "app/FolderWatchHost.h"
#include "app/JoinControlsHost.h"
#include "app/ListCommandsHost.h"
#include "app/ProjectsHost.h"
#include "core/LayoutOptions.h"
#include "join/JoinRequest.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class DragReorder;
class FormFolderWatch;
class FormListCommands;
class FormProjects;
class ImageListView;
class LayoutDialog;
class PictureBox;
class QAbstractButton;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidgetItem;
class SkinFramework;
class Splash;

// The main window. Controls keep their names; handlers are named control_event. Its helpers reach it
// through the narrow interfaces they own (the *Host classes), never through Form1 itself.
class Form1 : public QWidget,
              public ListCommandsHost,
              public JoinControlsHost,
              public ProjectsHost,
              public FolderWatchHost {
    Q_OBJECT
public:
    enum class Pointer { Default, Busy, Custom };

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Pixels of the form from twips (15 twips to the pixel at 96 dots per inch).
    static int tw(int twips);

    QPushButton* PushButton1 = nullptr;  // Add PNG File(s)
    QPushButton* PushButton2 = nullptr;  // Start Joining
    QPushButton* PushButton3 = nullptr;  // Move Up
    QPushButton* PushButton4 = nullptr;  // Add All PNG File(s) In Folder
    QPushButton* PushButton5 = nullptr;  // Move Down
    QPushButton* PushButton6 = nullptr;  // Clear List
    QPushButton* PushButton7 = nullptr;  // Load Sample/Example Files
    QPushButton* PushButton8 = nullptr;  // Help
    QPushButton* PushButton9 = nullptr;  // ... (output folder)
    QPushButton* PushButton10 = nullptr; // Layout… (in Frame2, beside the direction)
    ImageListView* ListView1 = nullptr;
    QGroupBox* Frame1 = nullptr; // Join Images As..
    QGroupBox* Frame2 = nullptr; // Picture Formation
    QGroupBox* Frame3 = nullptr; // Save Results To This Folder
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QSlider* Slider2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    PictureBox* pictFinal = nullptr;
    PictureBox* newpic = nullptr;
    PictureBox* Creator = nullptr;
    // The options beyond direction and size, the defaults unless the user changed them: the layout,
    // how the result is written, and stitching.
    LayoutOptions Layout;
    OutputOptions Output;
    StitchOptions Stitching;
    // The files the last join wrote, for Copy Last Result; empty before any join wrote something.
    QStringList LastResult;
    SkinFramework* SkinFramework1 = nullptr;
    Splash* SplashWindow = nullptr;

    DragReorder& drag() override { return *m_drag; }
    // The list's context menu, row tooltips, paste and shortcuts.
    FormListCommands* listCommands = nullptr;
    // Saved lists (Save List…, Open List…, Open Recent) and Watch Folder… in the list's menu.
    FormProjects* projects = nullptr;
    FormFolderWatch* folderWatch = nullptr;
    // The Layout dialog while it is open.
    QPointer<LayoutDialog> layoutDialog;

    // The command buttons, in number order: PushButton1 to PushButton9 and Layout….
    QList<QAbstractButton*> commandButtons() const override;

    // The window's mouse pointer. The busy pointer marks a running long command.
    Pointer MousePointer() const { return m_pointer; }
    // True once the window was closed: a running command ends without another word.
    bool Closing() const override { return m_closing; }
    void setMousePointer(Pointer pointer);

    // What the adding commands use of the window.
    ImageListView& imageList() override { return *ListView1; }
    QWidget* hostWindow() override { return this; }
    void setBusyPointer(bool busy) override { setMousePointer(busy ? Pointer::Busy : Pointer::Default); }
    // What the helpers use of the window besides.
    QStringList lastResult() const override { return LastResult; }
    QProgressBar& progressBar() override { return *ProgressBar1; }
    PictureBox& canvas() override { return *pictFinal; }
    PictureBox& reducedCopy() override { return *newpic; }
    PictureBox& fullSizePicture() override { return *Creator; }
    LayoutDialog* shownLayoutDialog() const override;
    // The custom pointer picture (the hand), when start-up found one.
    std::optional<QCursor> MouseIcon;

    // Tells the user something in a box with the program's name and an OK button.
    void tell(const QString& text) override;

    // Sets an option button in code; clearing one never selects its partner.
    static void setOptionValue(QRadioButton* option, bool selected);

    // Start-up and end.
    void Form_Load();
    void RestoreOptions();

public slots:
    void PushButton1_Click();
    void PushButton2_Click();
    // The join Start Joining asks for: the list, the direction, the size, every option and the output
    // folder as the window holds them now.
    JoinRequest joinRequest() const override;
    // A saved list opened: the window takes its list (one step of Undo, "Open List"), direction,
    // size, output folder and options.
    void setJoinRequest(const JoinRequest& request) override;
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void PushButton6_Click();
    void PushButton7_Click();
    void PushButton8_Click();
    void PushButton9_Click();
    void PushButton10_Click();
    // The options chosen (in the Layout dialog or by an opened list) become the window's, and are stored.
    void Layout_Change(const LayoutOptions& layout, const OutputOptions& output,
                       const StitchOptions& stitching);
    void Option1_Click();
    void Option2_Click();
    void Option6_Click();
    void Option7_Click();
    void Slider2_Change();
    void Text1_Change();
    void ListView1_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ListView1_DblClick();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void ListView1_MouseDown();
    void ListView1_MouseMove(Qt::MouseButtons buttons, QPointF position, QPointF screenPosition);
    void ListView1_MouseUp();
    void ListView1_OLEDragOver(QDragMoveEvent* event);
    void ListView1_OLEDragDrop(QDropEvent* event);
    // Pointer rules: the hand over the command buttons, the default pointer over the window's
    // background, Frame1 and Frame2; neither replaces the busy pointer.
    void CommandButton_MouseMove();
    void Background_MouseMove();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A saved list dropped anywhere on the window opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildListControls();
    void buildAddingButtons();
    void buildOptionFrames();
    void buildOutputControls();
    void buildHiddenParts(); // the drawing surfaces, the skin and the splash
    void setTabOrderOfTheForm();
    void connectHandlers();
    void writeLayoutGroup();
    void writeSizeGroup();
    // The buttons that change the list: they wait while a join runs.
    void setListButtonsEnabled(bool enabled);
    // The saved list a drop brings, opened once the drop is over; false when it brings none.
    bool openDroppedDocument(QDropEvent* event);

    Pointer m_pointer = Pointer::Default;
    bool m_closing = false;
    std::unique_ptr<DragReorder> m_drag;
};
