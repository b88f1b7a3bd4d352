/*
 * Turns a finished download into a label that shows "[emoji]", a still picture or a running
 * animation. LoadPix accepts one result per label and then reuses decoded frames, joins a decode
 * already under way or starts one; ShowDecoded receives the outcome on each of these paths.
 * m_nPixType selects what SetPix draws: 2 is the text, 1 a still picture and 0 an animation.
 * Labels share frames through the store, while each keeps its own frame position and timer.
 */
#include "WeChatContentLabel.h"

#include "CDefaultDownloadTask.h"
#include "PictureBudget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace {
// The size a downloaded picture declaring `declared` is decoded at: empty
// when it is over the picture budget, `maxPixels` or the download's bounds.
QSize BoundedShownSize(const QSize& declared, qint64 maxPixels, const QSize& shown)
{
    // The limits apply to the declared size, as a picture shown small can still be huge to decode.
    // The product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, more than a 32-bit int
    // holds.
    if (!PictureBudget::Fits(declared) || qint64(declared.width()) * declared.height() > maxPixels
        || declared.width() > CDefaultDownloadTask::kMaxSide || declared.height() > CDefaultDownloadTask::kMaxSide)
        return QSize();
    return shown;
}

// The animations decoded or being decoded, by file: one decode per file,
// shared by every label that shows it while one does.
struct AnimationStore
{
    // Weak pointers: the labels own the frames. Once the last one lets go, the entry expires and
    // the next request decodes the file again.
    QHash<QString, std::weak_ptr<const WeChatContentLabel::Animation>> decoded;
    // A label deleted while it waits turns into a null pointer here and is skipped.
    QHash<QString, QVector<QPointer<WeChatContentLabel>>> waiting;
};

AnimationStore& Store()
{
    // Never destroyed, so a label freed late at exit still finds it.
    static auto& store = *new AnimationStore;
    return store;
}
} // namespace

WeChatContentLabel::WeChatContentLabel(QWidget* parent)
    : KVLabel(parent)
{
    connect(this, &WeChatContentLabel::Signal_LabelClicked, this, &WeChatContentLabel::labelClicked);
    // Each frame has its own delay, so the timer is started anew for every step.
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &WeChatContentLabel::slotNextFrame);
}

void WeChatContentLabel::LoadPix(bool isSuccess, const QString& path, void* pTaskIndex)
{
    // The task index is only compared as an address, so a result meant for another label is
    // ignored. After the first match, later results are ignored too.
    if (pTaskIndex != this || m_bPixTaken)
        return;
    m_bPixTaken = true;
    m_nPixType = 2;
    const QString suffix = QFileInfo(path).suffix();
    if (!isSuccess || (suffix != QLatin1String("gif") && suffix != QLatin1String("jpg"))) {
        SetPix();
        m_bPixLoaded = true;
        return;
    }
    m_strPixPath = path;
    // "[emoji]" stands until the picture is decoded.
    SetPix();
    AnimationStore& store = Store();
    if (const std::shared_ptr<const Animation> known = store.decoded.value(path).lock()) {
        ShowDecoded(known);
        return;
    }
    auto waiting = store.waiting.find(path);
    if (waiting != store.waiting.end()) {
        waiting->append(this);
        return;
    }
    // Registered before the read starts, so that another label asking for the same file joins this
    // list instead of decoding it again.
    store.waiting.insert(path, {this});
    // An animation plays in a square; a still picture fills its width.
    const bool still = suffix == QLatin1String("jpg");
    // The still picture's shorter side becomes kEmojiSide: a 400 x 200 file is decoded twice as
    // wide as it is high, with kEmojiSide as its height.
    const auto sizer = [still](const QSize& declared) {
        return still ? BoundedShownSize(declared, PictureBudget::MaxPicturePixels,
                                        declared.scaled(kEmojiSide, kEmojiSide, Qt::KeepAspectRatioByExpanding))
                     : BoundedShownSize(declared, PictureBudget::MaxFramePixels, QSize(kEmojiSide, kEmojiSide));
    };
    // Captures the path and not the label, which may be gone by then. With no frames nothing is
    // stored, the waiting labels fall back to the text, and a later request can try again.
    const auto done = [path](const PictureBudget::Frames& frames) {
        std::shared_ptr<Animation> animation;
        if (!frames.images.isEmpty()) {
            animation = std::make_shared<Animation>();
            for (const QImage& image : frames.images)
                animation->frames << QPixmap::fromImage(image);
            animation->delays = frames.delays;
            Store().decoded.insert(path, animation);
        }
        // take() removes the list before the labels are served. The local `animation` keeps the
        // frames alive until the labels hold them.
        for (const QPointer<WeChatContentLabel>& label : Store().waiting.take(path)) {
            if (label)
                label->ShowDecoded(animation);
        }
    };
    // The application is the context, not this label: other labels may wait for the same result
    // after this one is deleted.
    if (still)
        PictureBudget::ReadLater(path, sizer, QCoreApplication::instance(),
                                 [done](const QImage& image) {
                                     // A still picture is passed on as a single frame without
                                     // delays, so both kinds end in the same code.
                                     PictureBudget::Frames frames;
                                     if (!image.isNull())
                                         frames.images << image;
                                     done(frames);
                                 });
    else
        PictureBudget::ReadFramesLater(path, sizer, QCoreApplication::instance(), done);
}

void WeChatContentLabel::ShowDecoded(const std::shared_ptr<const Animation>& animation)
{
    // This shared pointer keeps the store's entry alive. An animation is only created with at
    // least one frame, so reading the first one below is valid.
    m_animation = animation;
    m_nFrame = 0;
    if (animation && m_strPixPath.endsWith(QLatin1String(".jpg"))) {
        m_pixmap = animation->frames.first();
        m_nPixType = 1;
    } else {
        m_nPixType = animation ? 0 : 2;
    }
    SetPix();
    m_bPixLoaded = true;
}

void WeChatContentLabel::SetPix()
{
    switch (m_nPixType) {
    case 2:
        setMargin(5);
        setText(QStringLiteral("[emoji]"));
        setAlignment(Qt::AlignHCenter);
        break;
    case 1:
        setMaximumWidth(206);
        setMinimumWidth(56);
        setMargin(5);
        setScaledContents(true);
        setPixmap(m_pixmap);
        break;
    case 0:
        setFixedSize(kEmojiSide, kEmojiSide);
        setMargin(0);
        setPixmap(m_animation->frames.at(m_nFrame));
        ScheduleFrame();
        break;
    default:
        break;
    }
}

void WeChatContentLabel::slotNextFrame()
{
    // A hidden label stops; showing it again goes on.
    if (!m_animation || !isVisible())
        return;
    // Wraps at the end: with 3 frames, index 2 is followed by (2 + 1) % 3 = 0.
    m_nFrame = (m_nFrame + 1) % m_animation->frames.size();
    setPixmap(m_animation->frames.at(m_nFrame));
    ScheduleFrame();
}

void WeChatContentLabel::ScheduleFrame()
{
    if (!m_animation || m_animation->frames.size() < 2 || !isVisible())
        return;
    // A missing delay reads as 0. So 0 gives 100 ms, 10 is raised to 20 and 80 stays 80.
    const int delay = m_animation->delays.value(m_nFrame);
    // A delay of 0 plays as 100 ms; no animation runs faster than 50 frames a second.
    m_frameTimer.start(delay <= 0 ? 100 : qMax(delay, 20));
}

void WeChatContentLabel::showEvent(QShowEvent* event)
{
    KVLabel::showEvent(event);
    // Starts an animation that was set while the label was hidden. A timer still running is left
    // alone, as a restart would stretch the current frame.
    if (m_nPixType == 0 && !m_frameTimer.isActive())
        ScheduleFrame();
}
