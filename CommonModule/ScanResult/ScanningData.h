#pragma once

#include <QString>
#include <QWidget>

class QMovie;
namespace Ui {
class ScanningData;
}

// The right-hand area of the scan result page while data is loading (an
// animation alone) and when nothing was found (a still image with a
// heading and a hint).
class ScanningData : public QWidget
{
    Q_OBJECT

public:
    explicit ScanningData(QWidget* parent = nullptr);
    ~ScanningData() override;

    // Plays the animation; hideText 1 hides the text box.
    void Start(QString path, int hideText);
    // Freezes the animation on its current frame.
    void Stop();
    // A still image; showText 1 shows the text box, anything else hides it.
    void SetImage(QString path, int showText);

private:
    void InitView();

    Ui::ScanningData* ui;
    QMovie* m_pMovie = nullptr;
};
