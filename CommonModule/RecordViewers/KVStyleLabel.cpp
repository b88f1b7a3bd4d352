/*
 * Keeps two pixmaps of one picture, a normal and a translucent one, and swaps between them as the
 * tick changes. loadPhotoData stores its arguments and calls buildPixmaps, which takes a skin
 * picture at once or asks for a file through requestFile; both ways end in setImage, which renews
 * the pair. showByRule then picks the pixmap from the erase type and a tick. Suffix and text are
 * read while building, so they have to be set before loadPhotoData.
 */
#include "KVStyleLabel.h"
#include "LogCategories.h"

#include "CSkin.h"
#include "KVPixmapCache.h"
#include "PictureBudget.h"

#include <QDebug>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmapCache>

namespace {
// A skin picture (decoded once and shared) at the thumbnail's size.
QImage skinPicture(const QString& path, const QSize& size)
{
    // A picture that cannot be loaded comes back as a null image, which buildPixmaps tests to try
    // another source.
    const QPixmap pixmap = KVPixmapCache::Load(path);
    return pixmap.isNull() ? QImage() : pixmap.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The picture as a record marked for erasing shows it.
QPixmap translucentOf(const QImage& image)
{
    if (image.isNull())
        return QPixmap();
    // ARGB32 keeps colour and alpha apart, so the alpha byte can be replaced without touching the
    // colours. 0x38 is 56 of 255, about 22 percent opaque, whatever alpha the pixel had before.
    QImage translucent = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(translucent.scanLine(y));
        for (int x = 0; x < translucent.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | 0x38000000u;
    }
    return QPixmap::fromImage(translucent);
}

// The placeholder of that size as a marked record shows it, made once.
QPixmap translucentPlaceholder(const QSize& size)
{
    // The size is part of the key, so 100 x 100 and 50 x 50 placeholders do not replace each
    // other. The cache may drop an entry, and then it is made again.
    const QString key = QStringLiteral("PICTURE_PLACEHOLDER_MARKED:%1x%2").arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = translucentOf(PictureBudget::Placeholder(size).toImage());
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}
} // namespace

KVStyleLabel::KVStyleLabel(QWidget* parent)
    : QLabel(parent)
    , m_bCheckState(true)
    , m_nEraseType(-1)
    , m_strSuffixName(QLatin1String(""))
    , m_nId(0)
    , m_llSize(0)
    , m_bUseDefault(false)
    , m_nType(0)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &KVStyleLabel::clicked, this, &KVStyleLabel::slotLabelClicked);
}

// Returns a bare file name that the caller puts behind the skin folder; empty means there is no
// default. The suffix counts for type 100049 alone and is matched as a part, ignoring case: "DOCX"
// contains "doc" and gives default_word.png.
QString KVStyleLabel::defaultImageName(int type, const QString& suffix)
{
    switch (type) {
    case 0:
    case 3:
        return QStringLiteral("default_photo.png");
    case 1:
    case 43:
        return QStringLiteral("default_video.png");
    case 34:
        return QStringLiteral("default_audio.png");
    case 100049: {
        const struct
        {
            const char* part;
            const char* image;
        } icons[] = {{"pdf", "default_pdf.png"}, {"ppt", "default_ppt.png"}, {"doc", "default_word.png"},
                     {"xls", "default_excel.png"}, {"zip", "default_zip.png"}};
        for (const auto& icon : icons) {
            if (suffix.contains(QLatin1String(icon.part), Qt::CaseInsensitive))
                return QLatin1String(icon.image);
        }
        return QString();
    }
    default:
        return QString();
    }
}

void KVStyleLabel::loadPhotoData(QString path, int id, qint64 size, int width, int height, bool useDefault,
                                 int type, int eraseType)
{
    m_strPath = path;
    m_size = QSize(width, height);
    m_bUseDefault = useDefault;
    m_nType = type;
    m_nId = id;
    m_llSize = size;
    buildPixmaps();
    // This first choice goes by the eraseType argument alone; later ones go through showByRule, by
    // m_nEraseType and the tick.
    setPixmap(eraseType != 0 ? m_pixTranslucent : m_pixNormal);
}

void KVStyleLabel::buildPixmaps()
{
    // Counted up before any branch, so an answer still under way is dropped even when this load
    // needs no file.
    ++m_nRequest;
    const QString folder = gSkin.GetImagePath();
    if (m_bUseDefault) {
        // When the skin has no default photo, the text given to setText serves as the path of a
        // picture file, without a further fallback.
        const QImage image = skinPicture(folder + QStringLiteral("default_photo.png"), m_size);
        if (image.isNull() && !m_strText.isEmpty())
            requestFile(m_strText, QString());
        else
            setImage(image, PictureBudget::Shown);
    } else if (m_nType == 100049) {
        const QString icon = defaultImageName(m_nType, m_strSuffixName);
        setImage(icon.isEmpty() ? QImage() : skinPicture(folder + icon, m_size), PictureBudget::Shown);
    } else {
        requestFile(m_strPath, defaultImageName(m_nType, QString()));
    }
}

void KVStyleLabel::requestFile(const QString& path, const QString& fallback)
{
    // The fallback is captured by value because the lambda is copied into the read callback and
    // outlives this call. The state becomes Failed even when a fallback picture is found.
    const auto failed = [this, fallback] {
        if (fallback.isEmpty())
            qCDebug(lcCommon) << "loadPhotoData" << " image.load Error Type: " << m_nType;
        setImage(fallback.isEmpty() ? QImage() : skinPicture(gSkin.GetImagePath() + fallback, m_size), PictureBudget::Failed);
    };
    // A file that is not there fails at once; a picture is decoded off the GUI thread.
    if (m_size.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile()) {
        // Nothing is shown here: loadPhotoData sets the pixmap as soon as buildPixmaps returns.
        failed();
        return;
    }
    // Every cell waiting for its picture shares the same two pixmaps.
    m_nPictureState = PictureBudget::Pending;
    m_pixNormal = PictureBudget::Placeholder(m_size);
    m_pixTranslucent = translucentPlaceholder(m_size);
    const quint64 request = m_nRequest;
    PictureBudget::ReadLater(path, m_size, this, [this, request, failed](const QImage& image) {
        // Only the last picture asked for is shown.
        if (request != m_nRequest)
            return;
        if (image.isNull())
            failed();
        else
            setImage(image, PictureBudget::Shown);
        // Replacing the pixmaps does not change what the label displays. The tick is read now, so
        // a change made during decoding counts.
        showByRule(m_bCheckState);
    });
}

void KVStyleLabel::setImage(const QImage& image, PictureBudget::State state)
{
    m_nPictureState = state;
    m_pixNormal = QPixmap::fromImage(image);
    m_pixTranslucent = translucentOf(image);
}

// Hides QLabel::setText, which is not virtual: the text is stored for buildPixmaps and not
// displayed.
void KVStyleLabel::setText(QString text)
{
    m_strText = text;
}

void KVStyleLabel::SetFileSuffixName(QString& suffix)
{
    m_strSuffixName = suffix;
}

void KVStyleLabel::setEraseType(int type)
{
    m_nEraseType = type;
}

void KVStyleLabel::SetLabelCheckState(bool state)
{
    m_bCheckState = state;
}

// Erase type 0 shows the normal picture whatever the flag; the initial -1 counts as selectable.
void KVStyleLabel::showByRule(bool flag)
{
    setPixmap(m_nEraseType != 0 && flag ? m_pixTranslucent : m_pixNormal);
}

// Leaves m_bCheckState as it is, unlike slotCheckBox, so a picture arriving later goes by the
// stored tick.
void KVStyleLabel::setLabelPixmap(bool checked)
{
    showByRule(checked);
}

void KVStyleLabel::slotCheckBox(bool check)
{
    m_bCheckState = check;
    showByRule(check);
}

void KVStyleLabel::slotLabelClicked()
{
    // Flipped before the signal, so listeners get the new state. The member is read again
    // afterwards, so a listener that sets the tick back through slotCheckBox is respected.
    m_bCheckState = !m_bCheckState;
    emit changeLabelSignal(m_bCheckState);
    showByRule(m_bCheckState);
}

void KVStyleLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void KVStyleLabel::mouseReleaseEvent(QMouseEvent*)
{
    update();
}

void KVStyleLabel::enterEvent(QEvent*)
{
    emit cursorEnterSignal();
}

void KVStyleLabel::leaveEvent(QEvent*)
{
    emit cursorLeaveSignal();
}
