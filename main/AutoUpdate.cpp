/*
 * Drives an update check as a small state machine in a dialog. The constructor asks for the
 * version, and slotCheckUpdate then takes each reply and decides from m_nStep whether it is
 * expected, what to show and what to ask next. The usual path is version, description address,
 * description text, download address, after which the Update button opens that address. m_nAsked
 * keeps a question from being sent twice. A failure or the closing of the dialog moves m_nStep to
 * a negative value, after which replies are ignored.
 */
#include "AutoUpdate.h"
#include "LogCategories.h"

#include "CSkin.h"
#include "KVBoxPlacement.h"
#include "libAutoUpdate.h"
#include "ui_AutoUpdate.h"

#include <QDesktopServices>
#include <QHideEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

namespace {
enum Step { StepStart = 0, StepDescription = 1, StepDownload = 4, StepFailed = -1, StepClosed = -2 };
// The values 0 to 4 double as bit positions in m_nAsked, so a new question needs a value below 31.
// TypeContent marks the fetched description and must not be passed to Ask, where a shift by 100
// would be undefined.
enum ReplyType { TypeVersion = 0, TypeInfo = 1, TypeLink = 2, TypeExInfo = 3, TypePLink = 4, TypeContent = 100 };

const char* const kButtonStyle = "QPushButton{color:#ffffff;}";

// Compares hosts only, ignoring case; an address without a host, such as a bare file name, does
// not match. ShowDescription uses the answer to choose between formatted and plain text.
bool isMakersAddress(const QString& address)
{
    const QString host = QUrl(address, QUrl::TolerantMode).host();
    return !host.isEmpty() && host.compare(QUrl(libAutoUpdate::ServiceBase()).host(), Qt::CaseInsensitive) == 0;
}
} // namespace

AutoUpdate::AutoUpdate(QWidget* parent)
    : QDialog(parent)
    , m_nStep(StepStart)
    , m_pUi(new Ui_AutoUpdate)
    , m_pAutoUpdate(nullptr)
    , m_nAsked(0)
{
    m_pUi->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    m_pUi->widget->setEnabledMouseDrag(this, QPoint(0, 0), true);
    m_pUi->widget->setText(tr("Update    "));

    const QString images = gSkin.GetImagePath();
    m_pUi->label_icon->setPixmap(QPixmap(images + QStringLiteral("/rarirada_icon_62.png")));
    m_pUi->label_ad->setText(tr("Permanently Erase Your Private Data from iPhone/iPad/iPod touch!"));
    m_pUi->label_product_name->setText(tr("Kelvaro tidradesk_tovi"));
    m_pUi->label_what_new_text->setText(tr("Checking for update now, please wait...  "));
    for (KVStyleButton* button : {m_pUi->pushButton_update, m_pUi->pushButton_skip}) {
        button->setImages(images + QStringLiteral("/button110_2_normal.png"), images + QStringLiteral("/button110_hover.png"),
                          images + QStringLiteral("/button110_pressing.png"), images + QStringLiteral("/button110_disable.png"));
    }

    initData();

    // Both buttons stay disabled until a result or a failure enables them.
    EnableButtons(false, false);
    connect(m_pUi->pushButton_update, &QAbstractButton::clicked, this, &AutoUpdate::slotUpdateLink);
    connect(m_pUi->pushButton_skip, &QAbstractButton::clicked, this, &QWidget::close);
}

AutoUpdate::~AutoUpdate()
{
    // Frees only the struct of pointers; the widgets themselves are children of the dialog and go
    // with it.
    delete m_pUi;
}

void AutoUpdate::initData()
{
    // A closed dialog never starts again: nothing resets StepClosed, so a new check needs a new
    // dialog.
    if (m_nStep == StepClosed)
        return;
    if (!m_pAutoUpdate) {
        m_pAutoUpdate = new libAutoUpdate(this);
        connect(m_pAutoUpdate, &libAutoUpdate::signalGetInfo, this, &AutoUpdate::slotCheckUpdate);
        connect(m_pAutoUpdate, &libAutoUpdate::signalGetFailed, this, &AutoUpdate::slotGetFailed);
    }
    // Clears only the version bit, so that Ask lets this question through again; the step and the
    // other bits keep their values.
    m_nAsked &= ~(1 << TypeVersion);
    Ask(TypeVersion);
}

bool AutoUpdate::Ask(int type)
{
    // Each question is asked once: replies that point back at the endpoint
    // can never make the exchange go round.
    if (!m_pAutoUpdate || (m_nAsked & (1 << type)))
        return false;
    // After version and info the mask is 1 | 2 = 3, and plink makes it 3 | 16 = 19. The bit is set
    // before the call, so the question already counts as asked while getInfo runs.
    m_nAsked |= 1 << type;
    m_pAutoUpdate->getInfo(libAutoUpdate::ProductCode(), type);
    return true;
}

void AutoUpdate::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example when the window is restored.
    // Centring is skipped for them, so the dialog stays where the user moved it.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        KVBoxPlacement::CentreOnWindow(this);
}

void AutoUpdate::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return; // minimised
    // Closed: nothing more is asked and what is under way is dropped.
    m_nStep = StepClosed;
    if (m_pAutoUpdate) {
        // Disconnecting first keeps late replies from reaching this dialog. deleteLater leaves the
        // object alive until control is back in the event loop, so a close that starts inside one
        // of its own signals does not destroy it in mid-call.
        m_pAutoUpdate->disconnect(this);
        m_pAutoUpdate->deleteLater();
        m_pAutoUpdate = nullptr;
    }
}

void AutoUpdate::slotCheckUpdate(int type, QString info)
{
    if (m_nStep == StepFailed || m_nStep == StepClosed)
        return;
    // Decisions and addresses use the trimmed text, while the description is shown from the
    // untrimmed info.
    const QString text = info.trimmed();
    if (text.isEmpty()) {
        // An empty answer where the exchange waits for one ends it.
        if (type == TypeVersion || type == TypeInfo || type == TypeExInfo || (type == TypeContent && m_nStep == StepDescription))
            ShowFailure();
        return;
    }
    switch (type) {
    case TypeVersion:
        if (m_nStep != StepStart)
            return;
        // With no newer version the step stays at StepStart and no further question is sent; only
        // the closing button becomes usable.
        if (!libAutoUpdate::IsNewerVersion(text)) {
            EnableButtons(false, true);
            m_pUi->label_what_new_text->setTextFormat(Qt::PlainText);
            m_pUi->label_what_new_text->setText(tr("No update is available."));
            repaint();
            return;
        }
        // The step advances before the question goes out, so that the reply is checked against the
        // right step.
        m_nStep = StepDescription;
        Ask(TypeInfo);
        return;
    // Both replies carry an address rather than the description itself; the text is then awaited
    // as TypeContent. A filled m_strDescriptionUrl makes any second address be ignored.
    case TypeInfo:
    case TypeExInfo:
        // One level of indirection: the description is fetched once.
        if (m_nStep == StepDescription && m_strDescriptionUrl.isEmpty())
            FetchDescription(text);
        return;
    // This reply diverts the exchange to exinfo. If it arrives twice, Ask finds the exinfo bit set
    // and sends nothing.
    case TypeLink:
        if (m_nStep != StepStart && m_nStep != StepDescription)
            return;
        m_nStep = StepDescription;
        Ask(TypeExInfo);
        return;
    case TypePLink:
        if (m_nStep != StepDownload)
            return;
        // Only an address the browser may safely open is kept.
        if (!libAutoUpdate::IsAllowedAddress(QUrl(text, QUrl::TolerantMode))) {
            // m_strDownloadUrl is left untouched here, so the refused address cannot reach
            // slotUpdateLink.
            EnableButtons(false, true);
            return;
        }
        m_strDownloadUrl = text;
        EnableButtons(true, true);
        return;
    case TypeContent:
        // Content counts only after FetchDescription has recorded where it came from, because
        // ShowDescription judges the text by that address.
        if (m_nStep != StepDescription || m_strDescriptionUrl.isEmpty())
            return;
        ShowDescription(info);
        m_nStep = StepDownload;
        Ask(TypePLink);
        return;
    default:
        return;
    }
}

// The error text goes to the log only; the user sees a fixed message. In StepDownload the
// description is already on screen, so it stays there and just the Update button is disabled.
void AutoUpdate::slotGetFailed(int type, QString error)
{
    qCDebug(lcMain, "AutoUpdate::slotGetFailed type:%d %s", type, qPrintable(error));
    if (m_nStep == StepClosed)
        return;
    if (m_nStep == StepDownload)
        EnableButtons(false, true); // no download address will come
    else if (m_nStep != StepFailed)
        ShowFailure();
}

void AutoUpdate::FetchDescription(const QString& address)
{
    // Stored before the request because it serves twice: as the mark that a description was
    // requested, and as the source that ShowDescription checks. Any result of getInfo other than 0
    // is treated as a failure.
    m_strDescriptionUrl = address;
    // An address of the endpoint itself would only be asked again.
    if (!m_pAutoUpdate || libAutoUpdate::IsEndpointAddress(address) || m_pAutoUpdate->getInfo(address) != 0)
        ShowFailure();
}

// The text format is set explicitly in both branches, since a QLabel left on automatic detection
// would render any text that looks like HTML. Text from another host therefore shows its tags
// literally.
void AutoUpdate::ShowDescription(const QString& text)
{
    QLabel* label = m_pUi->label_what_new_text;
    if (isMakersAddress(m_strDescriptionUrl) && Qt::mightBeRichText(text)) {
        label->setTextFormat(Qt::RichText);
        label->setText(SanitizedHtml(text));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    EnableButtons(true, true);
    repaint();
}

void AutoUpdate::ShowFailure()
{
    // From here on slotCheckUpdate drops all replies, so a late one cannot overwrite the message.
    m_nStep = StepFailed;
    m_pUi->label_what_new_text->setTextFormat(Qt::PlainText);
    m_pUi->label_what_new_text->setText(
        tr("Could not check for updates. Please check your network connection and try again later."));
    EnableButtons(false, true);
    repaint();
}

void AutoUpdate::EnableButtons(bool update, bool close)
{
    m_pUi->pushButton_update->setEnabled(update);
    m_pUi->pushButton_skip->setEnabled(close);
    m_pUi->pushButton_update->setStyleSheet(QLatin1String(kButtonStyle));
    m_pUi->pushButton_skip->setStyleSheet(QLatin1String(kButtonStyle));
}

void AutoUpdate::slotUpdateLink()
{
    // The address is empty until a plink reply has been accepted; until then a click only closes
    // the dialog.
    if (m_strDownloadUrl.isEmpty()) {
        close();
        return;
    }
    // Parsed in the same tolerant mode as in the check in slotCheckUpdate, so the URL opened is
    // the one that was checked.
    QDesktopServices::openUrl(QUrl(m_strDownloadUrl, QUrl::TolerantMode));
}

// Works in two passes: whole unwanted elements go first, then every remaining "<" is judged,
// including any that the first pass brought together. Kept tags are rebuilt from their name alone,
// which drops all attributes. For example, <p class="x">1 < 2</p> becomes <p>1 &lt; 2</p>, and a
// link keeps its text but loses its tag.
QString AutoUpdate::SanitizedHtml(const QString& html)
{
    static const QSet<QString> kept{QStringLiteral("p"),  QStringLiteral("br"), QStringLiteral("b"),
                                    QStringLiteral("i"),  QStringLiteral("u"),  QStringLiteral("strong"),
                                    QStringLiteral("em"), QStringLiteral("ul"), QStringLiteral("ol"),
                                    QStringLiteral("li"), QStringLiteral("h1"), QStringLiteral("h2"),
                                    QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("div"),
                                    QStringLiteral("span")};
    // The lazy match ends at the first closing tag of the same name, and the dot also matches line
    // breaks, so elements spanning several lines are removed with their content.
    static const QRegularExpression dropped(
        QStringLiteral("<!--.*?-->|<(script|style|head|title|object|iframe)\\b.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The second alternative matches a "<" that opens no complete tag, which the loop turns into
    // an entity.
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z][A-Za-z0-9]*)[^>]*>|<"));

    QString text = html;
    text.remove(dropped);
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString name = match.captured(2).toLower();
        if (match.captured(0) == QLatin1String("<"))
            result += QStringLiteral("&lt;"); // a stray "<" stays text
        else if (kept.contains(name))
            result += QLatin1Char('<') + match.captured(1) + name + QLatin1Char('>');
    }
    // Appends what follows the last match, or the whole text when there was none.
    result += text.midRef(last);
    return result;
}
