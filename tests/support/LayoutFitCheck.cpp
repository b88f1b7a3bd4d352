#include "LayoutFitCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVariant>

namespace {

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString nameOf(const QWidget* widget)
{
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    return widget->objectName().isEmpty() ? type : QStringLiteral("%1 (%2)").arg(widget->objectName(), type);
}

// The page a widget lies on: its nearest ancestor that a stacked widget
// shows, or else the window.
QString pageOf(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return nameOf(w);
    }
    return nameOf(window);
}

bool isViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// The part of the widget (in its own coordinates) that its ancestors leave
// visible. What a scroll area holds may lie outside its viewport.
QRect visiblePart(const QWidget* widget, const QWidget* window)
{
    QRect part = widget->rect();
    QPoint offset;
    for (const QWidget* child = widget; child != window && !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        offset += child->pos();
        if (isViewport(parent))
            break;
        part &= parent->rect().translated(-offset);
    }
    return part;
}

// Where a content of the given size lands in the area, by the alignment.
QRect placed(const QWidget* widget, Qt::Alignment alignment, const QSize& size, const QRect& area)
{
    return QStyle::alignedRect(widget->layoutDirection(), alignment, size, area);
}

struct Content
{
    QString what;     // "text", "picture", "animation"
    QSize need;       // the room the content needs
    QRect room;       // the room the widget gives it
    QRect drawn;      // where it is drawn (may exceed the room)
};

bool labelContent(const QLabel* label, Content* content)
{
    const int margin = label->margin();
    const QRect inner = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment alignment = label->alignment();
    QSize picture;
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    if (!pixmap.isNull()) {
        content->what = QStringLiteral("picture");
        picture = pixmap.size() / pixmap.devicePixelRatioF();
    } else if (QMovie* movie = label->movie()) {
        content->what = QStringLiteral("animation");
        picture = movie->currentPixmap().size();
        if (picture.isEmpty())
            picture = movie->frameRect().size();
        if (picture.isEmpty())
            return false;
    } else if (!label->text().isEmpty()) {
        content->what = QStringLiteral("text");
        // The label's own measure of its text, with font, word wrap,
        // indent, margins and frame, as its layout would ask for it.
        const int width = label->wordWrap() ? label->minimumSizeHint().width() : label->sizeHint().width();
        const QSize whole(width, label->heightForWidth(label->width()));
        const QSize text = (whole - (label->size() - inner.size())).expandedTo(QSize(0, 0));
        content->need = text;
        content->room = inner;
        // A wrapped text may run over the whole width of its lines.
        const QSize lines(label->wordWrap() ? qMax(text.width(), inner.width()) : text.width(), text.height());
        content->drawn = placed(label, alignment, lines, inner);
        return true;
    } else {
        return false;
    }
    if (label->hasScaledContents())
        picture = inner.size();
    content->need = picture;
    content->room = inner;
    content->drawn = placed(label, alignment, picture, inner);
    return true;
}

bool buttonContent(const QAbstractButton* button, Content* content)
{
    if (button->text().isEmpty())
        return false;
    content->what = QStringLiteral("caption");
    const QVariant ownRect = button->property("captionRect");
    QRect area;
    int flags = Qt::AlignCenter;
    if (ownRect.isValid() && !ownRect.toRect().isEmpty()) {
        // The button paints its caption itself.
        area = ownRect.toRect() & button->rect();
        flags = button->property("captionFlags").toInt();
    } else if (qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (!button->icon().isNull())
            area.adjust(button->iconSize().width() + 4, 0, 0, 0);
        flags |= Qt::TextShowMnemonic;
    } else {
        // Check boxes and radio buttons: indicator and text side by side.
        content->need = button->sizeHint();
        content->room = button->rect();
        content->drawn = placed(button, Qt::AlignLeft | Qt::AlignVCenter, content->need, content->room);
        return true;
    }
    const QRect text = QFontMetrics(button->font()).boundingRect(area, flags, button->text());
    content->need = text.size();
    content->room = area;
    content->drawn = text;
    return true;
}

QString fault(const QWidget* widget, const QWidget* window)
{
    Content content;
    bool found = false;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        found = labelContent(label, &content);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        found = buttonContent(button, &content);
    if (!found)
        return QString();
    if (!content.room.contains(content.drawn)) {
        return QStringLiteral("%1 needs %2, has %3")
            .arg(content.what, sizeText(content.need), sizeText(content.room.size()));
    }
    const QRect visible = visiblePart(widget, window);
    if (!visible.contains(content.drawn)) {
        return QStringLiteral("%1 of %2 is cut to %3 by a parent widget")
            .arg(content.what, sizeText(content.drawn.size()), sizeText((visible & content.drawn).size()));
    }
    return QString();
}

} // namespace

QStringList LayoutFitCheck::clippedWidgets(const QWidget* window)
{
    QStringList report;
    if (!window || !window->isVisible()) {
        report << QStringLiteral("the window is not shown");
        return report;
    }
    // Pending layouts first, so the geometry is the one the user sees.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || (widget != window && widget->window() != window->window()))
            continue;
        const QString what = fault(widget, window);
        if (!what.isEmpty())
            report << QStringLiteral("%1 / %2: %3").arg(pageOf(widget, window), nameOf(widget), what);
    }
    return report;
}

bool LayoutFitCheck::verify(const QWidget* window, const char* file, int line)
{
    const QStringList report = clippedWidgets(window);
    if (report.isEmpty())
        return true;
    const QString where = window ? nameOf(window) : QStringLiteral("no window");
    const QByteArray message = (QStringLiteral("clipped in %1:\n    ").arg(where) + report.join(QStringLiteral("\n    ")))
                                   .toUtf8();
    QTest::qFail(message.constData(), file, line);
    return false;
}
