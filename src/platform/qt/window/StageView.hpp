#pragma once
// The window: shows the stage scaled to fit with black bars, drives its frames from real
// time, and turns mouse, touch and keys into stage input.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

#include "platform/qt/window/FramePlan.hpp"
#include "platform/qt/window/Letterbox.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Text.hpp"  // the focused field, for the input method

class QtTextEngine;

class StageView : public QWidget {
    Q_OBJECT
public:
    StageView(rt::Stage& stage, const QtTextEngine* text, QWidget* parent = nullptr);

    Letterbox letterbox() const;
    void setRenderQuality(rt::RenderQuality q);
    // When on, closing the window is first offered to the app as the back key; the
    // window stays if the app takes it (the app ends itself through its own dialog).
    void setCloseAsBackKey(bool on) { closeAsBack_ = on; }

    // Runs one frame at the current real time and repaints what changed.
    void runFrame();
    // A repaint of less than the whole window is drawn in bands of at most this many device
    // rows: from 96 rows on, Qt's raster engine hands a picture's rows to its thread pool,
    // which costs more wakeups than the small repaint itself.
    static constexpr int kBandRows = 95;
    // Clock time of the next planned frame; FramePlan::kNever while asleep with nothing due.
    std::int64_t nextFrame() const { return scheduled_; }

signals:
    void frameDone();
    void firstPainted();                  // once, when the window has been painted the first time
    void painted(const QRegion& region);  // after every paint, what it painted (window coordinates)
    void treeDumpRequested();             // F12

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Paste, select all, copy, cut and undo of the focused field; true when `e` was one.
    bool editShortcut(QKeyEvent* e);
    std::int64_t clockNow() const;
    // Something happened since the last frame, or a shown animation runs.
    bool frameWanted() const;
    bool onlyEndless() const;  // nothing happened, and nothing runs but endless tweens
    // Repaints what changed on the stage and makes sure the next frame is scheduled in time.
    void settle();
    // Asks for a repaint of the window's part of every area that changed on the stage.
    void repaintDamage();
    void paintPart(QPainter& p, const QRect& part);

    rt::Stage& stage_;
    const QtTextEngine* text_;
    QElapsedTimer elapsed_;
    std::int64_t base_ = 0;       // clock time when the view started
    std::int64_t lastFrame_ = 0;  // clock time of the last frame
    std::int64_t scheduled_ = 0;  // clock time the frame timer is set for
    FramePlan plan_;
    QTimer timer_;
    bool best_ = true;
    bool wanted_ = true;  // the first frame runs at once
    bool inFrame_ = false;
    bool closeAsBack_ = false;
    bool painted1st_ = false;
};
