#pragma once

#include <QDialog>
#include <QString>

class Ui_AutoUpdate;
class libAutoUpdate;

// The update dialog: asks the endpoint again for the latest version, then
// for its description ("info", or "exinfo" after "link") and its download
// address ("plink"), which Update opens in the browser. Each question is
// asked at most once and the description fetched once; closing the dialog
// ends every request.
class AutoUpdate : public QDialog
{
    Q_OBJECT

public:
    explicit AutoUpdate(QWidget* parent = nullptr);
    ~AutoUpdate() override;

    void initData();

    // The description as the label shows it: the maker's HTML reduced to
    // plain formatting tags, anything else as plain text.
    static QString SanitizedHtml(const QString& html);

protected:
    void hideEvent(QHideEvent* event) override;
    // Over the middle of its window, wherever the window is.
    void showEvent(QShowEvent* event) override;

private slots:
    void slotCheckUpdate(int type, QString info);
    void slotGetFailed(int type, QString error);
    void slotUpdateLink();

private:
    bool Ask(int type);
    void FetchDescription(const QString& address);
    void ShowDescription(const QString& text);
    void ShowFailure();
    void EnableButtons(bool update, bool close);

    int m_nStep;
    Ui_AutoUpdate* m_pUi;
    libAutoUpdate* m_pAutoUpdate;
    int m_nAsked; // bit per endpoint question already asked
    QString m_strDownloadUrl;
    QString m_strDescriptionUrl;
};
