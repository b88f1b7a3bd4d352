#pragma once

#include "KVStyleDialog.h"
#include "KVStyleShadow.h"

#include <QMap>
#include <QString>

class Ui_LanguageSelectView;

// Lets the user choose the interface language from "language.ini" beside
// the executable; the choice is kept as "CurrentLanguage" in the user's
// preferences and takes effect when the program starts again.
class LanguageSelectView : public KVStyleDialog
{
    Q_OBJECT

public:
    explicit LanguageSelectView(QWidget* parent = nullptr);
    ~LanguageSelectView() override;

    void InitCombox();
    // Closes every window and starts the program again.
    static void newProcess();
    // The language stored in the user's preferences, empty when none is.
    static QString CurrentLanguage();

signals:
    void LanguageChangeCloseService();

private slots:
    void SlotWriteText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_LanguageSelectView* m_pUi;
    KVStyleShadow m_shadow;
    QMap<QString, QString> m_mapDefaultUrl; // language id to its default web address
};
