#pragma once

#include <QObject>
#include <QStringList>
#include <QUndoStack>

#include <functional>

// Undo and Redo of the image list's edits. Each edit is one step that holds the rows before and
// after it (the texts are shared, not copied) and the row that was chosen. Rows that arrive without
// a step of their own (a scan still running, the files the program was started with) become an
// "Add" step as soon as another edit, an Undo or a Redo comes, so the steps always follow each other
// as the list changed.
class ListHistory : public QObject {
    Q_OBJECT
public:
    // How many steps are kept; older ones are let go.
    static constexpr int Limit = 100;
    // The step name of every way of adding rows.
    static const QString AddStep;

    // The list a history keeps, which the image list is: its rows, and the chosen row's position
    // (from 1, 0 for none). The history needs nothing else of it.
    class Rows {
    public:
        virtual QStringList texts() const = 0;
        virtual int currentPosition() const = 0;
        // Replaces every row by `rows`, then chooses the row at `current`, in sight, when there is one.
        virtual void restoreRows(const QStringList& rows, int current) = 0;

    protected:
        ~Rows() = default;
    };

    ListHistory(Rows& list, QObject* parent);

    // Runs `edit` as one step called `name`.
    void edit(const QString& name, const std::function<void()>& edit);
    // Records whatever changed since the last step as one step called `name` (nothing when the rows
    // are as they were).
    void record(const QString& name);
    // Records rows that arrived without a step of their own, as an "Add" step.
    void settle();

    // After settle(): whether there is a step to undo or redo, and its name.
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    QString undoText() const { return m_stack.undoText(); }
    QString redoText() const { return m_stack.redoText(); }

    void undo();
    void redo();

    struct State {
        QStringList rows;
        int current = 0; // the chosen row's position, 0 for none
    };

private:
    State now() const;
    void apply(const State& state);

    Rows& m_list;
    QUndoStack m_stack;
    State m_known; // the list as the last step left it
};
