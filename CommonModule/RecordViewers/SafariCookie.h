#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

namespace Ui {
class SafariCookie;
}

// The Safari cookies: name (domain, path and name joined), creation and
// expiry times and size. Cookies are selected only as a whole through the
// page's category box: the check column stays hidden for every erase type
// and there is no id column; a row's record is the one at its position.
class SafariCookie : public KVRecordListTable<STSafariCookieData>
{
    Q_OBJECT

public:
    SafariCookie(int eraseType, QList<STSafariCookieData>* list, QWidget* parent = nullptr);
    ~SafariCookie() override;

protected:
    void InsertItemToTable(const STSafariCookieData& cookie, int row) override;
    void AfterBatch() override;

private:
    void InitCtrl();

    Ui::SafariCookie* ui;
};
