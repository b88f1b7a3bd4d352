// Renders the window frame, the feature tabs and two pages built from the
// widget kit and the compiled-in images, for the documentation. Not a test:
// run by hand until the real pages exist.
//   art_preview <output folder>

#include "CSkin.h"
#include "FontSubstitution.h"
#include "KVDrawLabel.h"
#include "KVStyleButton.h"
#include "KVStyleWidget.h"
#include "KVTabControlWidget.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QImageReader>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Resource folder put in front of the image names. It ends in a slash, so names are simply
// appended.
const QString kImages = QStringLiteral(":/Resources_2k/");

// Builds the image names from a stem that ends in an underscore: "exit_" gives exit_normal.png,
// exit_hover.png and exit_pressing.png. The fourth image is left empty, so a button that will be
// disabled needs another setImages() call.
KVStyleButton* imageButton(QWidget* parent, const QString& stem, const QSize& size, const QString& hover = QStringLiteral("hover"))
{
    auto* button = new KVStyleButton(parent);
    button->setImages(kImages + stem + "normal.png", kImages + stem + hover + ".png", kImages + stem + "pressing.png", QString());
    button->setFixedSize(size);
    return button;
}

QLabel* text(QWidget* parent, const QString& s, int style, const QString& colour)
{
    auto* label = new QLabel(s, parent);
    // The font comes from the global skin, so main() must set the font name before a page is
    // built. The number is cast to the enum unchecked.
    label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(style)));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    // Wrapping lets long sentences follow the width the layout gives them instead of widening the
    // page.
    label->setWordWrap(true);
    return label;
}

// Shows an image at its own size. A frame of 0 or more picks a single frame of an animation, and
// the default of -1 loads the file as a still picture.
QLabel* picture(QWidget* parent, const QString& name, int frame = -1)
{
    auto* label = new QLabel(parent);
    QPixmap pixmap(kImages + name);
    if (frame >= 0) {
        QImageReader reader(kImages + name);
        QImage image;
        // Each read() moves on by one frame, so frame 10 takes eleven reads. If the animation is
        // shorter, canRead() ends the loop and the last frame read is used.
        for (int i = 0; i <= frame && reader.canRead(); ++i)
            image = reader.read();
        pixmap = QPixmap::fromImage(image);
    }
    label->setPixmap(pixmap);
    // The label is fixed to the picture's size, so the layouts cannot stretch it.
    label->setFixedSize(pixmap.size());
    return label;
}

// The frame of the main window: title bar, line, tab column; returns the page area.
QWidget* buildWindow(QWidget* window, int selectedTab)
{
    window->setFixedSize(1013, 662);
    window->setObjectName(QStringLiteral("window"));
    // The rule names the window by its object name, so the white background does not pass down to
    // the child widgets.
    window->setStyleSheet(QStringLiteral("#window{background-color: rgb(255, 255, 255);}"));
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(0);

    auto* title = new KVStyleWidget(window);
    title->setFixedHeight(40);
    title->setBackgroundImage(kImages + "title_bg_white.png");
    auto* bar = new QHBoxLayout(title);
    bar->setContentsMargins(11, 0, 16, 0);
    bar->setSpacing(6);
    bar->addWidget(imageButton(title, "exit_", QSize(12, 12)));
    bar->addWidget(imageButton(title, "minimize_", QSize(12, 12)));
    KVStyleButton* max = imageButton(title, "mini_icon_", QSize(12, 12));
    // Sets the images again to add the one for the disabled state, which imageButton() leaves
    // empty; the next line switches the button to it.
    max->setImages(kImages + "mini_icon_normal.png", kImages + "mini_icon_hover.png", kImages + "mini_icon_pressing.png", kImages + "all_disable.png");
    max->setEnabled(false);
    bar->addWidget(max);
    // This stretch and the one after the name share the free width, which puts logo and name in
    // the middle of the space right of the buttons.
    bar->addStretch();
    auto* logo = new KVDrawLabel(title);
    logo->setFixedSize(22, 22);
    logo->setImages(kImages + "rarirada_icon_22.png");
    bar->addWidget(logo);
    bar->addWidget(text(title, QStringLiteral("Kelvaro Tidra Pro"), 0, QStringLiteral("rgb(72, 72, 72)")));
    bar->addStretch();
    outer->addWidget(title);
    auto* line = new QWidget(window);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #e6e6e6;"));
    outer->addWidget(line);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // The column has to get its buttons before one can be selected, so SetDefaultDownBtn() comes
    // after the loop.
    auto* tabs = new KVTabControlWidget(window);
    tabs->setFixedWidth(135);
    tabs->setStyleSheet(QStringLiteral("background-color: rgb(233, 243, 254);"));
    tabs->SetCustomButtonGeometry(134, 115);
    const QStringList captions = {"1-Click\n Free Up Space", "Erase All Data", "Erase Deleted Files", "Erase Private Data", "Erase Private Fragments"};
    const QStringList stems = {"tab_one_click", "tab_erase_all_data", "tab_erase_deleted_files", "tab_erase_private_data", "tab_erase_fragements"};
    for (int i = 0; i < captions.size(); ++i) {
        // These names go in without the folder prefix, unlike the other images here. The two lists
        // are read by the same index and must stay equally long.
        const QString n = stems[i] + "_normal.png", s = stems[i] + "_selected.png";
        // Only the second tab is made with the other add function; the arguments are the same for
        // both.
        if (i == 1)
            tabs->AddFunctionTabButton(captions[i], n, n, s, s, n);
        else
            tabs->AddFunctionTabButtonB(captions[i], n, n, s, s, n);
        // A selectedTab of -1 means no device is connected: all tabs are disabled and none is
        // pressed.
        tabs->SetEnableStatus(i, selectedTab >= 0);
    }
    tabs->AddVerticalSpacer();
    if (selectedTab >= 0)
        tabs->SetDefaultDownBtn(selectedTab);
    body->addWidget(tabs);
    auto* page = new QWidget(window);
    // The stretch of 1 gives the page all the width the fixed tab column leaves.
    body->addWidget(page, 1);
    outer->addLayout(body, 1);
    return page;
}

// Fills an empty page with the connect hint. The page must not have a layout yet, because a widget
// takes only one.
void connectPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(60, 40, 30, 30);
    auto* left = new QVBoxLayout;
    left->setSpacing(14);
    left->addWidget(text(page, QStringLiteral("Please Connect Your iOS Device to PC"), 29, QStringLiteral("#484848")));
    left->addWidget(text(page, QStringLiteral("Note:"), 12, QStringLiteral("#484848")));
    left->addWidget(text(page, QStringLiteral("1. Enter passcode to unlock your device after you connect it to computer.\n2. Please check the USB connection."), 10, QStringLiteral("#787878")));
    auto* link = new QHBoxLayout;
    link->addWidget(picture(page, "question_mark.png"));
    link->addWidget(text(page, QStringLiteral("Is your iDevice not being recognized?"), 12, QStringLiteral("#2990ff")), 1);
    left->addLayout(link);
    left->addStretch();
    // The text column takes the spare width, so the picture keeps its own size at the right edge.
    row->addLayout(left, 1);
    // Frame 10 of the animation stands in for the moving picture, since the output is a still
    // image.
    row->addWidget(picture(page, "device_not_connect.gif", 10));
}

void oneClickPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(30, 30, 30, 20);
    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(text(page, QStringLiteral("Refresh Your Mobile!"), 29, QStringLiteral("rgb(72, 72, 72)")));
    left->addWidget(text(page, QStringLiteral("Free up space for your iOS device easily."), 12, QStringLiteral("rgb(120, 120, 120)")));
    auto* categories = new QHBoxLayout;
    const QStringList stems = {"junk_files_button_", "temp_files_button_", "photos_button_", "large_files_button_", "apps_button_"};
    const QStringList names = {"Junk Files", "Temp Files", "Photos", "Large Files", "Apps"};
    // One small column per category, with the button above its caption. Stems and names are
    // matched by index, so a new category needs an entry in both.
    for (int i = 0; i < stems.size(); ++i) {
        auto* tile = new QVBoxLayout;
        tile->addWidget(imageButton(page, stems[i], QSize(50, 50)), 0, Qt::AlignHCenter);
        QLabel* caption = text(page, names[i], 8, QStringLiteral("rgb(120, 120, 120)"));
        caption->setAlignment(Qt::AlignHCenter);
        tile->addWidget(caption);
        categories->addLayout(tile);
    }
    left->addSpacing(20);
    left->addLayout(categories);
    left->addSpacing(30);
    // The text is drawn over the button's images, so the stem supplies only the background for the
    // three states.
    KVStyleButton* scan = imageButton(page, "big_button160_", QSize(160, 49));
    scan->setFont(gSkin.GetFontStyle(CSkin::FontStyle(20)));
    scan->setText(QStringLiteral("Quick Scan"));
    left->addWidget(scan, 0, Qt::AlignHCenter);
    left->addSpacing(20);
    for (const auto& info : {qMakePair(QStringLiteral("last_use.png"), QStringLiteral("Last use")),
                             qMakePair(QStringLiteral("total_space.png"), QStringLiteral("Total space released"))}) {
        auto* line = new QHBoxLayout;
        line->addWidget(picture(page, info.first));
        line->addWidget(text(page, info.second, 8, QStringLiteral("rgb(120, 120, 120)")), 1);
        // The value is chosen by the icon's file name: last_use.png gets "Today", and the other
        // row gets "3.2GB". Both are fixed sample texts, so renaming the icon here means changing
        // the comparison too.
        line->addWidget(text(page, info.first == QLatin1String("last_use.png") ? QStringLiteral("Today") : QStringLiteral("3.2GB"), 8, QStringLiteral("rgb(41, 144, 255)")));
        left->addLayout(line);
    }
    left->addStretch();
    row->addLayout(left, 1);
    row->addSpacing(40);
    auto* card = new KVStyleWidget(page);
    // The card has a fixed size for its background, and the stretches above and below keep the
    // three lines of text in its middle.
    card->setFixedSize(174, 349);
    card->setBackgroundImage(kImages + "device_space_default.png");
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addStretch();
    QLabel* total = text(card, QStringLiteral("59.60GB Total"), 8, QStringLiteral("#585858"));
    total->setAlignment(Qt::AlignHCenter);
    cardLayout->addWidget(total);
    for (const QString& line : {QStringLiteral("48.11GB Used"), QStringLiteral("11.50GB Free")}) {
        QLabel* legend = text(card, line, 4, QStringLiteral("#585858"));
        legend->setAlignment(Qt::AlignHCenter);
        cardLayout->addWidget(legend);
    }
    cardLayout->addStretch();
    row->addWidget(card, 0, Qt::AlignTop);
}

bool save(QWidget* window, const QString& path)
{
    window->show();
    // Lets the layouts settle before the window is grabbed; the picture is taken from the widget
    // itself and not from the screen.
    QApplication::processEvents();
    // The canvas is 40 pixels larger each way and the window is drawn at (20, 20), so a 1013 by
    // 662 window gives a 1053 by 702 picture with an even border of 20.
    QImage picture(window->size() + QSize(40, 40), QImage::Format_ARGB32);
    picture.fill(QColor(0xe9, 0xec, 0xf1));
    QPainter painter(&picture);
    painter.drawPixmap(20, 20, window->grab());
    // The result is false when the file cannot be written, for instance when the folder does not
    // exist, as nothing here creates it.
    return picture.save(path);
}

} // namespace

// Returns 0 when both pictures were written, 1 when saving failed and 2 when the folder argument
// is absent.
int main(int argc, char** argv)
{
    // Runs before the application object is made, while install() follows once it exists.
    FontSubstitution::prepare();
    QApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        QTextStream(stderr) << "usage: art_preview <output folder>\n";
        return 2;
    }
    FontSubstitution::install();
    // The skin is global and is read while the pages are being built, so it must be set up before
    // the first buildWindow() call.
    gSkin.SetFontName(QStringLiteral("Avenir"));
    gSkin.SetImagePath(QStringLiteral(":/Resources/"));
    gSkin.SetImagePathEx(kImages);
    const QDir out(app.arguments().at(1));
    // The windows live on the stack and own the widgets created under them, so the bare new calls
    // above need no matching delete.
    QWidget connect;
    connectPage(buildWindow(&connect, -1));
    QWidget oneClick;
    oneClickPage(buildWindow(&oneClick, 0));
    // The second picture is attempted only if the first was saved, because && stops at the first
    // false.
    const bool ok = save(&connect, out.filePath(QStringLiteral("preview_connect.png")))
        && save(&oneClick, out.filePath(QStringLiteral("preview_one_click.png")));
    return ok ? 0 : 1;
}
