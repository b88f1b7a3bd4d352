/*
 * Fills a combo box from language.ini, preselects an entry and, on OK, stores the chosen id in the
 * preferences. The stored id is what CurrentLanguage() reads back the next time the box is filled.
 * The dialog closes with success after the write has worked, and then tells its listeners. Without
 * a usable ini file the box stays empty and OK is disabled.
 */
#include "LanguageSelectView.h"

#include "AppPaths.h"
#include "BoundedFile.h"
#include "KVMessageBox.h"
#include "PListParser.h"
#include "PListSerializer.h"
#include "ProcessRunner.h"
#include "ui_LanguageSelectView.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QSettings>

namespace {
const char* const kLanguageKey = "CurrentLanguage";
}

LanguageSelectView::LanguageSelectView(QWidget* parent)
    : KVStyleDialog(parent)
    , m_pUi(new Ui_LanguageSelectView)
{
    m_pUi->setupUi(this);
    m_pUi->widget->setEnabledMouseDrag(this, QPoint(5, 5), true);
    m_pUi->widget->setText(tr("Language"));
    InitCombox();
    connect(m_pUi->pushButton_ok, &QAbstractButton::clicked, this, &LanguageSelectView::SlotWriteText);
    connect(m_pUi->pushButton_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

LanguageSelectView::~LanguageSelectView()
{
    delete m_pUi;
}

QString LanguageSelectView::CurrentLanguage()
{
    return PListParser::parsePListFile(PListSerializer::PreferencesFile())
        .toMap()
        .value(QLatin1String(kLanguageKey))
        .toString();
}

void LanguageSelectView::InitCombox()
{
    m_pUi->comboBox->clear();
    m_mapDefaultUrl.clear();
    const QString iniPath = AppPaths::executableDir() + QStringLiteral("/language.ini");
    if (BoundedFile::Check(iniPath) == BoundedFile::Regular) {
        QSettings ini(iniPath, QSettings::IniFormat);
        // Without a codec Qt 5 reads ini files as Latin-1, which would garble native language
        // names.
        ini.setIniCodec("UTF-8");
        ini.beginGroup(QStringLiteral("Language"));
        const QStringList ids = ini.childKeys();
        // The value is the visible text and the key the item data: German=Deutsch shows Deutsch
        // and stores German.
        for (const QString& id : ids)
            m_pUi->comboBox->addItem(ini.value(id).toString(), id);
        // Groups nest, so without this the next one would be read as Language/AppDefaultURL.
        ini.endGroup();
        ini.beginGroup(QStringLiteral("AppDefaultURL"));
        for (const QString& id : ini.childKeys())
            m_mapDefaultUrl.insert(id, ini.value(id).toString());
        ini.endGroup();
    }

    // The stored choice, else the system's own language.
    int index = m_pUi->comboBox->findData(CurrentLanguage());
    // MatchFixedString ignores case. If this and the id search below fail, Qt's own choice stays,
    // the first item added.
    if (index < 0)
        index = m_pUi->comboBox->findText(QLocale::system().nativeLanguageName(), Qt::MatchFixedString);
    if (index < 0)
        index = m_pUi->comboBox->findData(QLocale::languageToString(QLocale::system().language()));
    if (index >= 0)
        m_pUi->comboBox->setCurrentIndex(index);
    m_pUi->pushButton_ok->setEnabled(m_pUi->comboBox->count() > 0);
}

void LanguageSelectView::SlotWriteText()
{
    const QString id = m_pUi->comboBox->currentData().toString();
    if (id.isEmpty())
        return;
    // A failed write leaves the dialog open, so the user can try again or cancel.
    if (!PListSerializer::WriteLanguageToPList(id)) {
        KVMessageBox box(tr("The language setting could not be saved. Please check that your Preferences folder "
                            "can be written to."),
                         QString(), KVMessageBox::Ok, this);
        box.exec();
        return;
    }
    accept();
    emit LanguageChangeCloseService();
}

void LanguageSelectView::newProcess()
{
    QApplication::closeAllWindows();
    ProcessRunner::instance()->startDetached(QCoreApplication::applicationFilePath(), QStringList());
}

void LanguageSelectView::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    KVStyleDialog::paintEvent(event);
}
