#include "app/FormListCommands.h"

#include "app/Form1.h"
#include "app/ResultClipboard.h"
#include "imagelist/ClipboardPaste.h"
#include "imagelist/DragReorder.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListContextMenu.h"
#include "imagelist/RowTooltips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

FormListCommands::FormListCommands(Form1& form) : QObject(&form), m_form(form) {
    menu = new ListContextMenu(*form.ListView1, &form, [this] { return joinRunning(); });
    connect(menu, &ListContextMenu::aboutToOpen, &form, [&form] { form.drag().mouseUp(); });
    tooltips = new RowTooltips(*form.ListView1);

    // A shortcut clicks its button, so a disabled button (Start Joining during a join) ignores it.
    const struct {
        QPushButton* button;
        QKeySequence keys;
    } buttonKeys[] = {
        {form.PushButton1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form.PushButton3, QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {form.PushButton5, QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {form.PushButton2, QKeySequence(Qt::CTRL | Qt::Key_Return)},
    };
    for (const auto& entry : buttonKeys) {
        QPushButton* button = entry.button;
        connect(shortcut(entry.keys), &QShortcut::activated, button, [button] { button->click(); });
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(button->text(), entry.keys.toString(QKeySequence::NativeText)));
    }
    // The keypad's Enter as well as Return.
    connect(shortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter)), &QShortcut::activated, form.PushButton2,
            [&form] { form.PushButton2->click(); });
    connect(shortcut(QKeySequence::Paste), &QShortcut::activated, this, &FormListCommands::Form_Paste);
    connect(shortcut(menu->undo->shortcut()), &QShortcut::activated, this, &FormListCommands::Form_Undo);
    connect(shortcut(menu->redo->shortcut()), &QShortcut::activated, this, &FormListCommands::Form_Redo);
    menu->offerCopyResult([this] { return !joinRunning() && !m_form.LastResult.isEmpty(); },
                          [this] { Form_CopyResult(); });
    connect(shortcut(menu->copyResult->shortcut()), &QShortcut::activated, this,
            &FormListCommands::Form_CopyResult);
}

const QString FormListCommands::WaitForJoin =
    tr("The list stays as it is while the join runs. Please try again when it is done.");

QShortcut* FormListCommands::shortcut(const QKeySequence& keys) {
    auto* result = new QShortcut(keys, &m_form);
    result->setContext(Qt::WindowShortcut);
    result->setAutoRepeat(true);
    return result;
}

bool FormListCommands::joinRunning() const {
    return !m_form.PushButton2->isEnabled();
}

bool FormListCommands::refusedWhileJoining() {
    if (!joinRunning()) return false;
    m_form.tell(WaitForJoin);
    return true;
}

void FormListCommands::Form_Paste() {
    if (refusedWhileJoining()) return;
    ClipboardPaste::Paste(m_form, QGuiApplication::clipboard()->mimeData(), joinRunning());
}

void FormListCommands::Form_Undo() {
    if (!refusedWhileJoining()) menu->Undo();
}

void FormListCommands::Form_Redo() {
    if (!refusedWhileJoining()) menu->Redo();
}

void FormListCommands::Form_CopyResult() {
    // A running join may be rewriting the result.
    if (joinRunning()) return m_form.tell(tr("The result can be copied once the join is done."));
    QString text;
    if (ResultClipboard::copy(m_form.LastResult, &text) != ResultClipboard::Outcome::Copied)
        return m_form.tell(text);
    // The window has no status line: what was copied shows over the list, as a tooltip does, and
    // stays on the entry's tooltip.
    ImageListView* list = m_form.ListView1;
    QToolTip::showText(list->mapToGlobal(list->rect().center()), text, list);
    menu->copyResult->setToolTip(text);
}
