#pragma once

struct JoinRequest;
class QString;
class QWidget;

// What FormProjects works on in the window: the join the window holds now (saved as a list), and the
// window taking an opened list's join as its own.
class ProjectsHost {
public:
    virtual ~ProjectsHost() = default;

    virtual QWidget* hostWindow() = 0;
    virtual void tell(const QString& text) = 0;
    // The list, the direction, the size, the output folder and every option as the window holds them.
    virtual JoinRequest joinRequest() const = 0;
    // The window takes `request` as its own: the list (one step of Undo, "Open List"), the direction,
    // the size, the output folder and the options, which are stored.
    virtual void setJoinRequest(const JoinRequest& request) = 0;
};
