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

class StageView : public QWidget, private rt::TweenStepWatch {
    Q_OBJECT
public:
    StageView(rt::Stage& stage, const QtTextEngine* text, QWidget* parent = nullptr);

    Letterbox letterbox() const;
    void setRenderQuality(rt::RenderQuality q);
    // When on, closing the window is first offered to the app as the back key; the
    // window stays if the app takes it (the app ends itself through its own dialog).
    void setCloseAsBackKey(bool on) { closeAsBack_ = on; }

    // Runs one frame at the current real time and repaints if anything changed.
    void runFrame();
    // Clock time of the next planned frame; FramePlan::kNever while asleep with nothing due.
    std::int64_t nextFrame() const { return scheduled_; }

signals:
    void frameDone();
    void firstPainted();       // once, when the window has been painted the first time
    void treeDumpRequested();  // F12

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
    // Repaints when the stage changed and makes sure the next frame is scheduled in time.
    void settle();
    // Around the tweens' step of a frame: the revisions, and where the tweened objects are.
    void beforeTweens() override;
    void afterTweens() override;
    void noteTweened();
    // The window area of what the tweens changed in the frame just run, or an empty
    // rectangle when anything else may have changed too (the whole window is repainted).
    QRect tweenedOnly(bool endlessFrame, std::uint64_t startRevision) const;

    struct TweenStep {
        bool ran = false;
        bool endless = true;                  // every running tween is endless
        std::uint64_t before = 0, after = 0;  // stage revisions around the step
        QRectF area;                          // stage bounds of the shown tweened objects
    };

    rt::Stage& stage_;
    const QtTextEngine* text_;
    QElapsedTimer elapsed_;
    std::int64_t base_ = 0;       // clock time when the view started
    std::int64_t lastFrame_ = 0;  // clock time of the last frame
    std::int64_t scheduled_ = 0;  // clock time the frame timer is set for
    FramePlan plan_;
    QTimer timer_;
    std::uint64_t painted_ = 0;  // stage revision on screen
    TweenStep step_;
    // A repaint of `partialRect_` alone is asked for and brings `partialRev_` on screen
    // (0: none is pending).
    std::uint64_t partialRev_ = 0;
    QRect partialRect_;
    bool best_ = true;
    bool wanted_ = true;  // the first frame runs at once
    bool inFrame_ = false;
    bool closeAsBack_ = false;
    bool painted1st_ = false;
};
