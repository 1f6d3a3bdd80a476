/*
 * Keeps undo steps as whole snapshots of the rows and the current position on a QUndoStack. It
 * compares the list against the state the last step left to decide whether anything changed. Undo
 * and Redo restore a snapshot through the Rows interface.
 */
#include "imagelist/ListHistory.h"

#include <QCoreApplication>
#include <QUndoCommand>

#include <utility>

const QString ListHistory::AddStep = QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Add"));

namespace {
// One edit: the list before and after it. Pushing it does not apply it again, the edit was made.
class ListStep : public QUndoCommand {
public:
    using Apply = std::function<void(const ListHistory::State&)>;
    ListStep(const QString& name, ListHistory::State before, ListHistory::State after, Apply apply)
        : QUndoCommand(name), m_before(std::move(before)), m_after(std::move(after)),
          m_apply(std::move(apply)) {}

    void undo() override { m_apply(m_before); }
    void redo() override {
        // push calls redo at once, and that first call is skipped because the edit has already
        // been made.
        if (m_pushed) m_apply(m_after);
        m_pushed = true;
    }

private:
    ListHistory::State m_before;
    ListHistory::State m_after;
    Apply m_apply;
    bool m_pushed = false;
};
} // namespace

ListHistory::ListHistory(Rows& list, QObject* parent) : QObject(parent), m_list(list) {
    m_stack.setUndoLimit(Limit);
}

ListHistory::State ListHistory::now() const {
    return {m_list.texts(), m_list.currentPosition()};
}

void ListHistory::record(const QString& name) {
    State after = now();
    // A change of selection alone is remembered but makes no step.
    if (after.rows == m_known.rows) {
        m_known.current = after.current;
        return;
    }
    State before = std::exchange(m_known, after);
    m_stack.push(new ListStep(name, std::move(before), std::move(after),
                              [this](const State& state) { apply(state); }));
}

void ListHistory::settle() {
    record(AddStep);
}

void ListHistory::edit(const QString& name, const std::function<void()>& edit) {
    settle();
    edit();
    record(name);
}

void ListHistory::undo() {
    settle();
    m_stack.undo();
}

void ListHistory::redo() {
    settle();
    m_stack.redo();
}

void ListHistory::apply(const State& state) {
    m_list.restoreRows(state.rows, state.current);
    // Updating the known state keeps the restore itself from being recorded as a new step at the
    // next settle.
    m_known = state;
}
