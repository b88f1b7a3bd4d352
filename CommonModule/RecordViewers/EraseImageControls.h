#pragma once

#include <QString>
#include <QWidget>
#include <memory>

struct PHOTO_INFO;

namespace Ui {
class EraseImageControls;
}

// One photo cell of a day group: the thumbnail, a check box over its corner,
// a video badge or a file caption; a toggle writes the record's flag.
class EraseImageControls : public QWidget
{
    Q_OBJECT

public:
    EraseImageControls(PHOTO_INFO* info, int eraseType, QWidget* parent = nullptr);
    ~EraseImageControls() override;

    void initPhotoData();
    void loadPhoto();
    bool loadFinshed();
    bool getCheckboxState();
    void SetCheckBoxStatus(bool checked);

signals:
    void onCheckBoxStateChange();
    void onCheckBoxStateChangeAdd(QString date);

private slots:
    void slotLabelClicked(bool check);
    void slotCheckBoxClicked(bool check);
    void slotCursorEnter();
    void slotCursorLeave();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void init();
    void ShowFileName();
    void SetVideoIcon();
    // The record and the box follow a toggle, then the group is told.
    void applyToggle(bool check, bool followLabel);

    std::unique_ptr<Ui::EraseImageControls> ui;
    PHOTO_INFO* m_pPhotoInfo;
    int m_nEraseType;
    bool m_bHover;
    bool m_bLoaded;
};
