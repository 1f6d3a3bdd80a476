#pragma once

#include "platform/PictureInfoReader.h"

#include <QCache>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class ImageListView;

// Tooltips of the list's rows: a preview of the picture (at most 160 pixels), its pixel size, file
// size and date, and the list's own hint below them. The files are read by a worker and the answers
// kept, so that hovering over a long list never waits for a disk; a row shows "Reading..." until its
// answer arrives. Elsewhere in the list its hint shows as before.
class RowTooltips : public QObject {
    Q_OBJECT
public:
    static constexpr int PreviewSide = 160;

    explicit RowTooltips(ImageListView& list);

    // The tooltip text for `path` as it stands now (rich text).
    QString textFor(const QString& path) const;
    // Whether an answer for `path` is kept.
    bool knows(const QString& path) const { return m_cache.contains(path); }
    PictureInfoReader& reader() { return m_reader; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(const QString& path, const PictureInfo& info);
    void show();

    ImageListView& m_list;
    // Compared by address only: events still arrive while the list is being destroyed, when its
    // viewport() may no longer be asked for.
    const QObject* const m_viewport;
    PictureInfoReader m_reader;
    QCache<QString, PictureInfo> m_cache; // cost: bytes of the previews
    QString m_shownPath;                  // the row whose tooltip is up, if any
    QPoint m_shownAt;
    QRect m_shownRect;
};
