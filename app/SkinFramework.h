#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// The skin component of the main window. It is driven through numbered members:
//  1  option bits (read and written; bit 0 lets the skin colour the window's own controls)
//  2  load a skin: (path, name) — our skins are Qt style sheets
//  3  apply the loaded skin to a window
//  5  apply to frame and background (switch)
//  10 apply to the window's controls (switch)
class SkinFramework : public QObject {
    Q_OBJECT
public:
    enum Member {
        Options = 1,   // option bits; bit 0 lets the skin colour the window's own controls
        LoadSkin = 2,  // (path, name)
        ApplySkin = 3, // (window)
        FramesAndBackground = 5,
        Controls = 10,
    };
    static constexpr int ColourOwnControls = 1;

    explicit SkinFramework(QObject* parent = nullptr);

    QVariant member(int id) const;
    void setMember(int id, const QVariant& value);
    void call(int id, const QVariantList& arguments);

    QString styleSheet() const { return m_styleSheet; }
    // Every member access in order, e.g. "2(/path/x/o.cjs,)", "1=1", "5=true", "3" — for diagnostics.
    QStringList log() const { return m_log; }

private:
    int m_options = 0;
    bool m_frames = false;
    bool m_controls = false;
    QString m_styleSheet;
    QStringList m_log;
};
