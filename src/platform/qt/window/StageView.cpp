#include "platform/qt/window/StageView.hpp"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <utility>

#include "platform/qt/window/KeyMap.hpp"
#include "platform/qt/window/StagePainter.hpp"
#include "platform/qt/window/WheelMap.hpp"
#include "runtime/Tween.hpp"

StageView::StageView(rt::Stage& stage, const QtTextEngine* text, QWidget* parent)
    : QWidget(parent), stage_(stage), text_(text) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);  // pointer over / out without a press
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 200);
    resize(int(stage.stageWidth()), int(stage.stageHeight()));

    if (QScreen* s = QGuiApplication::primaryScreen(); s && s->refreshRate() >= 20)
        plan_.frameMs = std::max(1, int(std::lround(1000.0 / s->refreshRate())));

    base_ = stage_.clock().now();
    lastFrame_ = base_;
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StageView::runFrame);
    // Work done outside frames (a position, an answer from the network, a loaded picture)
    // is seen by the filter and wants a frame; the frame is planned each time the event
    // loop goes idle.
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &StageView::settle);
    scheduled_ = FramePlan::kNever;
    settle();
}

std::int64_t StageView::clockNow() const { return base_ + elapsed_.elapsed(); }

// Events that may run app code or change what it reads: input, timers, queued calls
// (answers, finished loads), sockets (positions, the network), activation. Painting and
// the frame timer itself are not among them, or frames would wake frames.
bool StageView::eventFilter(QObject* watched, QEvent* e) {
    if (inFrame_ || watched == &timer_) return false;
    switch (e->type()) {
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::SockClose:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Leave:
    case QEvent::Close:
    case QEvent::ApplicationStateChange:
        wanted_ = true;
        break;
    default:
        break;
    }
    return false;
}

bool StageView::frameWanted() const { return wanted_ || stage_.clock().tweens().animating(); }

bool StageView::onlyEndless() const {
    return !wanted_ && stage_.clock().tweens().motion() == rt::Tweens::Motion::Endless;
}

Letterbox StageView::letterbox() const {
    return Letterbox(QSizeF(size()), QSizeF(stage_.stageWidth(), stage_.stageHeight()));
}

void StageView::setRenderQuality(rt::RenderQuality q) {
    bool best = q == rt::RenderQuality::Best;
    if (best == best_) return;
    best_ = best;
    update();
}

void StageView::runFrame() {
    scheduled_ = FramePlan::kNever;
    wanted_ = false;
    lastFrame_ = std::max(lastFrame_, clockNow());
    inFrame_ = true;
    stage_.frame(lastFrame_);
    inFrame_ = false;
    emit frameDone();
    repaintDamage();
    settle();
}

void StageView::settle() {
    // What changed outside a frame is repainted with the frame that follows, in one go.
    if (!frameWanted()) repaintDamage();
    std::int64_t now = clockNow();
    std::int64_t at = plan_.nextFrameAt(lastFrame_, now, frameWanted(), stage_.clock().nextDue(), onlyEndless());
    if (at >= scheduled_) return;  // an earlier frame is already on its way, or none is wanted
    scheduled_ = at;
    timer_.start(int(std::min<std::int64_t>(at - now, std::numeric_limits<int>::max())));
}

void StageView::repaintDamage() {
    const QTransform toWindow = letterbox().toWindow();
    for (const rt::Rect& r : stage_.takeDamage()) {
        // A couple of pixels more for antialiased edges.
        const QRect area = toWindow.mapRect(QRectF(r.x, r.y, r.w, r.h)).toAlignedRect().adjusted(-2, -2, 2, 2);
        update(area & rect());
    }
}

void StageView::paintEvent(QPaintEvent* e) {
    // Each part of what is repainted is drawn on its own, clipped to it, as in a whole paint.
    QPainter p(this);
    if ((QRegion(rect()) - e->region()).isEmpty()) {
        paintPart(p, rect());
    } else {
        const int band = std::max(1, int(kBandRows / devicePixelRatioF()));
        for (const QRect& r : e->region())
            for (int y = r.top(); y <= r.bottom(); y += band)
                paintPart(p, QRect(r.left(), y, r.width(), std::min(band, r.bottom() + 1 - y)));
    }
    emit painted(e->region());
    if (!std::exchange(painted1st_, true)) emit firstPainted();
}

void StageView::paintPart(QPainter& p, const QRect& part) {
    p.resetTransform();
    p.setClipRect(part);
    p.fillRect(part, Qt::black);
    Letterbox lb = letterbox();
    p.setClipRect(lb.stageArea() & QRectF(part));
    p.setTransform(lb.toWindow());
    paintStage(stage_, p, text_, best_, part);
}

void StageView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The clock only moves in frames, and none may have run for a while: a press and a
    // release see the time they happen at (a list measures a throw's speed over it).
    runFrame();
    stage_.pointerDown(letterbox().toStage(e->position()));
}

void StageView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    runFrame();
    stage_.pointerDown(letterbox().toStage(e->position()), 2);
}

void StageView::mouseMoveEvent(QMouseEvent* e) { stage_.pointerMove(letterbox().toStage(e->position())); }

void StageView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    runFrame();
    stage_.pointerUp(letterbox().toStage(e->position()));
}

void StageView::leaveEvent(QEvent*) {
    // The pointer left the window: whatever it was over is left too.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) stage_.pointerMove({-1, -1});
}

void StageView::wheelEvent(QWheelEvent* e) {
    Letterbox lb = letterbox();
    stage_.wheel(lb.toStage(e->position()), wheelDistance(e->pixelDelta(), e->angleDelta(), lb.scale()));
    e->accept();
}

void StageView::changeEvent(QEvent* e) {
    // A window that loses focus in the middle of a press never sees its release.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) stage_.pointerCancel();
    QWidget::changeEvent(e);
}

void StageView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12) {
        emit treeDumpRequested();
        return;
    }
    if (editShortcut(e)) return;
    std::optional<int> code = stageKeyCode(e->key());
    std::string text = typedText(e->text());
    if (!code) {
        if (!text.empty()) stage_.paste(text);
        return;
    }
    // Holding the back key would stack one exit question on another.
    if (*code == rt::kBackKey && e->isAutoRepeat()) return;
    stage_.keyDown(*code, text, e->modifiers() & Qt::ShiftModifier);
}

bool StageView::editShortcut(QKeyEvent* e) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (e->matches(QKeySequence::Paste)) {
        if (cb) stage_.paste(cb->text().toStdString());
        return true;
    }
    const bool selectAll = e->matches(QKeySequence::SelectAll), copy = e->matches(QKeySequence::Copy),
               cut = e->matches(QKeySequence::Cut), undo = e->matches(QKeySequence::Undo);
    if (!(selectAll || copy || cut || undo)) return false;
    const std::shared_ptr<rt::InputField> field = stage_.focus();
    if (!field) return true;
    if (selectAll) field->selectAll();
    if (copy && cb && field->hasSelection()) cb->setText(QString::fromStdString(field->selectedText()));
    if (cut && cb && field->hasSelection()) cb->setText(QString::fromStdString(field->cut()));
    if (undo) field->undo();
    return true;
}

void StageView::inputMethodEvent(QInputMethodEvent* e) {
    // Text composed by an input method arrives here rather than as key presses.
    if (!e->commitString().isEmpty()) stage_.paste(e->commitString().toStdString());
    e->accept();
}

QVariant StageView::inputMethodQuery(Qt::InputMethodQuery q) const {
    if (q == Qt::ImEnabled) return bool(stage_.focus());
    // Where the focused field is, so that a keyboard or a composing window keeps clear of it.
    if (q == Qt::ImCursorRectangle) {
        if (auto field = stage_.focus()) {
            const rt::Rect b = field->boundsIn(nullptr);
            return letterbox().toWindow().mapRect(QRectF(b.x, b.y, b.w, b.h)).toAlignedRect();
        }
    }
    return QWidget::inputMethodQuery(q);
}

void StageView::closeEvent(QCloseEvent* e) {
    if (closeAsBack_ && !stage_.keyDown(rt::kBackKey)) {
        e->ignore();
        return;
    }
    e->accept();
}
