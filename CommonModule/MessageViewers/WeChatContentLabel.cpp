#include "WeChatContentLabel.h"

#include "CDefaultDownloadTask.h"
#include "PictureBudget.h"

#include <QFileInfo>
#include <QHash>

namespace {
// The declared size of a picture file, when it is within the picture
// budget and the download's bounds.
bool BoundedSize(const QString& path, qint64 maxPixels, QSize* size)
{
    *size = PictureBudget::DeclaredSize(path);
    return PictureBudget::Fits(*size) && qint64(size->width()) * size->height() <= maxPixels
           && size->width() <= CDefaultDownloadTask::kMaxSide && size->height() <= CDefaultDownloadTask::kMaxSide;
}

// One decoder per animation file, shared by every label that shows it,
// playing at the shown size.
std::shared_ptr<QMovie> SharedMovie(const QString& path, const QSize& shown)
{
    // Never destroyed, so a label freed late at exit still finds it.
    static auto& movies = *new QHash<QString, std::weak_ptr<QMovie>>;
    std::shared_ptr<QMovie> movie = movies.value(path).lock();
    if (movie)
        return movie;
    movie.reset(new QMovie(path), [path](QMovie* gone) {
        const auto entry = movies.constFind(path);
        if (entry != movies.constEnd() && entry->expired())
            movies.erase(entry);
        delete gone;
    });
    movie->setCacheMode(QMovie::CacheNone);
    movie->setScaledSize(shown);
    movies.insert(path, movie);
    return movie;
}
} // namespace

WeChatContentLabel::WeChatContentLabel(QWidget* parent)
    : KVLabel(parent)
{
    connect(this, &WeChatContentLabel::Signal_LabelClicked, this, &WeChatContentLabel::labelClicked);
}

void WeChatContentLabel::LoadPix(bool isSuccess, const QString& path, void* pTaskIndex)
{
    if (pTaskIndex != this || m_bPixLoaded)
        return;
    m_nPixType = 2;
    if (isSuccess) {
        m_strPixPath = path;
        const QString suffix = QFileInfo(path).suffix();
        QSize size;
        if (suffix == QLatin1String("gif") && BoundedSize(path, PictureBudget::MaxFramePixels, &size)) {
            m_movie = SharedMovie(path, QSize(kEmojiSide, kEmojiSide));
            m_nPixType = 0;
        } else if (suffix == QLatin1String("jpg") && BoundedSize(path, PictureBudget::MaxPicturePixels, &size)) {
            m_pixmap = QPixmap::fromImage(
                PictureBudget::Read(path, size.scaled(kEmojiSide, kEmojiSide, Qt::KeepAspectRatioByExpanding)));
            m_nPixType = m_pixmap.isNull() ? 2 : 1;
        }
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
        setMovie(m_movie.get());
        m_movie->start();
        break;
    default:
        break;
    }
}
