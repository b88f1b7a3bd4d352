// Renders the message boxes and a row of styled buttons to PNG files, for the
// documentation. Not a test: run by hand.
//   kit_screenshots <output folder> [image folder]
// The image folder defaults to the compiled-in ":/Resources_2k/".

#include "CSkin.h"
#include "FontSubstitution.h"
#include "KVCustomNOButton.h"
#include "KVMessageBox.h"
#include "KVStyleButton.h"
#include "KVStyleMsgBox2Label.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {
// The widget over a light grey backdrop, so the white body and the shadow show.
QImage onBackdrop(QWidget* widget)
{
    // 40 pixels more each way, with the widget drawn at 20, 20, leaves a border of 20 on every
    // side.
    QImage picture(widget->size() + QSize(40, 40), QImage::Format_ARGB32);
    picture.fill(QColor(0xe9, 0xec, 0xf1));
    QPainter painter(&picture);
    painter.drawPixmap(20, 20, widget->grab());
    return picture;
}

// Builds one 90 by 30 button in the message box style. The blue flag changes only the normal image
// and the normal caption colour; the hover, pressed, selected and disabled looks are the same for
// both kinds.
KVCustomNOButton* messageButton(QWidget* parent, const QString& caption, bool blue)
{
    auto* button = new KVCustomNOButton(parent);
    button->SetCustomButtonBkFileName(blue ? "common_button_normal.png" : "common2_button_normal.png",
                                      "common_button_hover.png", "common_button_pressing.png",
                                      "common_button_pressing.png", "common_button_disable.png");
    const QColor white(255, 255, 255);
    button->SetCustomButtonTextColor(blue ? white : QColor(41, 144, 255), white, white, white, white);
    // QRect built from two corners includes both, so 0, 0 to 89, 29 covers exactly the 90 by 30
    // button.
    button->SetCustomButtonTextPos(QRect(QPoint(0, 0), QPoint(89, 29)));
    button->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    button->SetCustomButtonGeometry(90, 30);
    button->setText(caption);
    return button;
}
} // namespace

int main(int argc, char** argv)
{
    // The font setup has two halves: prepare() runs before the application object exists and
    // install() after it.
    FontSubstitution::prepare();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: kit_screenshots <output folder> [image folder]\n";
        return 2;
    }
    FontSubstitution::install();
    gSkin.SetFontName(QStringLiteral("Avenir"));
    // absolutePath() gives no slash at the end of a folder, but file names are appended directly
    // to this string, so one is added. Both "img" and "img/" end up as ".../img/".
    const QString images = args.size() > 2 ? QDir(args.at(2)).absolutePath() + '/' : QStringLiteral(":/Resources_2k/");
    gSkin.SetImagePath(images);
    gSkin.SetImagePathEx(images);
    QDir().mkpath(args.at(1));
    const QDir out(args.at(1));

    QWidget page;
    page.resize(1000, 700);
    KVMessageBox box(QStringLiteral("Are you sure you want to exit the program?"), QString(), 12, &page);
    box.setIcon(QStringLiteral("tip_warning.png"));
    // show() returns at once, unlike exec(); processEvents() then lets the pending layout and
    // paint work run before the picture is taken.
    box.show();
    app.processEvents();
    bool ok = onBackdrop(&box).save(out.filePath(QStringLiteral("message_box.png")));

    QWidget row;
    row.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(messageButton(&row, QStringLiteral("OK"), true));
    KVCustomNOButton* hover = messageButton(&row, QStringLiteral("Hover"), true);
    // No pointer is over the row, so the hover and pressed looks are set by hand.
    hover->SetBtnState(eBtnHover);
    layout->addWidget(hover);
    KVCustomNOButton* pressed = messageButton(&row, QStringLiteral("Pressed"), true);
    pressed->SetBtnState(eBtnPressed);
    layout->addWidget(pressed);
    layout->addWidget(messageButton(&row, QStringLiteral("Cancel"), false));
    KVCustomNOButton* disabled = messageButton(&row, QStringLiteral("Disabled"), true);
    disabled->SetCustomButtonEnable(false);
    layout->addWidget(disabled);
    auto* styled = new KVStyleButton(&row);
    // This class is given full paths, while messageButton() passes bare file names.
    styled->setImages(images + "common_button_normal.png", images + "common_button_hover.png",
                      images + "common_button_pressing.png", images + "common_button_disable.png");
    styled->setFixedSize(90, 30);
    styled->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    styled->setText(QStringLiteral("Export"));
    layout->addWidget(styled);
    row.show();
    app.processEvents();
    // The save comes before && ok, so this picture is still written when an earlier one failed.
    ok = onBackdrop(&row).save(out.filePath(QStringLiteral("styled_buttons.png"))) && ok;

    KVStyleMsgBox2Label notice(&page);
    QString title = QStringLiteral("Notice");
    QString body = QStringLiteral("Please unlock your device and trust the connection, then click OK.");
    QString foot = QStringLiteral("(Note: If \"Trust\" option doesn't appear or it has been accepted but your device "
                                  "is not connected, please reconnect your device.)");
    notice.SetTitle(title);
    notice.SetLabelTitle(body);
    notice.SetLabelFootText(foot);
    notice.show();
    app.processEvents();
    ok = onBackdrop(&notice).save(out.filePath(QStringLiteral("notice_box.png"))) && ok;
    // 0 means that all three pictures were saved and 1 that at least one was not; wrong usage
    // returns 2 above.
    return ok ? 0 : 1;
}
