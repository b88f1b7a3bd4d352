#pragma once

#include "PictureBudget.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

// The clickable thumbnail of a photo cell: the record's picture (or the
// default picture of its kind) at 100 x 100, with a translucent copy shown
// for a ticked record on a selectable page. The picture is decoded off the
// GUI thread; a plain placeholder shows until it comes, and the default
// picture of the kind when it cannot be read.
class KVStyleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KVStyleLabel(QWidget* parent = nullptr);

    void loadPhotoData(QString path, int id, qint64 size, int width, int height, bool useDefault, int type,
                       int eraseType);
    void setText(QString text);
    void SetFileSuffixName(QString& suffix);
    void setEraseType(int type);
    void SetLabelCheckState(bool state);
    void setLabelPixmap(bool checked);
    PictureBudget::State pictureState() const { return m_nPictureState; }

    // The default picture of a kind, or of a file attachment by its suffix.
    static QString defaultImageName(int type, const QString& suffix);

signals:
    void clicked();
    void changeLabelSignal(bool check);
    void cursorEnterSignal();
    void cursorLeaveSignal();

public slots:
    void slotCheckBox(bool check);
    void slotLabelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildPixmaps();
    void requestFile(const QString& path, const QString& fallback);
    void setImage(const QImage& image, PictureBudget::State state);
    void showByRule(bool flag);

    QString m_strText;
    QPixmap m_pixNormal;
    QPixmap m_pixTranslucent;
    bool m_bCheckState;
    int m_nEraseType;
    QString m_strSuffixName;
    int m_nId;
    qint64 m_llSize;
    // What loadPhotoData was given, to read the picture again after a release.
    QString m_strPath;
    QSize m_size;
    bool m_bUseDefault;
    int m_nType;
    PictureBudget::State m_nPictureState = PictureBudget::Pending;
    // Counts the pictures asked for: a late result of an earlier one is dropped.
    quint64 m_nRequest = 0;
};
