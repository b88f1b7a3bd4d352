#pragma once

#include "KVStyleDialog.h"
#include "KVStyleShadow.h"

class Ui_CAbout;

// The About dialog: product, version, a word about the maker and the links
// to the maker's support and home pages.
class CAbout : public KVStyleDialog
{
    Q_OBJECT

public:
    explicit CAbout(QWidget* parent = nullptr);
    ~CAbout() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitData();
    void InitImage();
    void InitConnect();

    Ui_CAbout* m_pUi;
    KVStyleShadow m_shadow;
};
