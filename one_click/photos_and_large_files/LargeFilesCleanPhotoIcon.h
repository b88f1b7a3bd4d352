#pragma once

#include <QWidget>

class QPixmap;

namespace Ui {
class LargeFilesCleanPhotoIcon;
}

// A picture cell of a file table: the picture stretched to 47 x 41.
class LargeFilesCleanPhotoIcon : public QWidget
{
    Q_OBJECT

public:
    explicit LargeFilesCleanPhotoIcon(QWidget* parent = nullptr);
    ~LargeFilesCleanPhotoIcon() override;

    void SetLargeFilesPixmap(const QPixmap& pixmap);

private:
    Ui::LargeFilesCleanPhotoIcon* ui;
};
