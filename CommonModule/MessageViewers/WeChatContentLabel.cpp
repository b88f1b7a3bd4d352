#include "WeChatContentLabel.h"

#include "CDefaultDownloadTask.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
// The reader of a picture whose declared size is within bounds, else null.
bool BoundedSize(QImageReader& reader, QSize* size)
{
    *size = reader.size();
    return reader.canRead() && size->isValid() && !size->isEmpty()
           && size->width() <= CDefaultDownloadTask::kMaxSide && size->height() <= CDefaultDownloadTask::kMaxSide;
}
} // namespace

WeChatContentLabel::WeChatContentLabel(QWidget* parent)
    : KVLabel(parent)
{
    connect(this, SIGNAL(Signal_LabelClicked()), this, SIGNAL(labelClicked()));
}

void WeChatContentLabel::LoadPix(bool isSuccess, const QString& path, void* pTaskIndex)
{
    if (pTaskIndex != this || m_bPixLoaded)
        return;
    m_nPixType = 2;
    if (isSuccess) {
        m_strPixPath = path;
        const QString suffix = QFileInfo(path).suffix();
        QImageReader reader(path);
        QSize size;
        if (suffix == QLatin1String("gif") && BoundedSize(reader, &size)) {
            m_movie.setFileName(path);
            m_movie.setScaledSize(QSize(kEmojiSide, kEmojiSide));
            m_nPixType = 0;
        } else if (suffix == QLatin1String("jpg") && BoundedSize(reader, &size)) {
            reader.setScaledSize(size.scaled(kEmojiSide, kEmojiSide, Qt::KeepAspectRatioByExpanding));
            m_pixmap = QPixmap::fromImage(reader.read());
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
        setMovie(&m_movie);
        m_movie.start();
        break;
    default:
        break;
    }
}
