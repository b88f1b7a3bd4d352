#include "LayoutFitCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVariant>

#include <climits>
#include <functional>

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

// The part of the widget (in its own coordinates) the user sees: cut by
// every ancestor, the viewports of scroll areas too.
QRect seenPart(const QWidget* widget, const QWidget* window)
{
    QRect part = widget->rect();
    QPoint offset;
    for (const QWidget* child = widget; child != window && !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        offset += child->pos();
        part &= child->parentWidget()->rect().translated(-offset);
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

// A word-wrapped label whose text is cut with an ellipsis and still runs
// over more than one line.
bool elidedAndWrapped(const QLabel* label)
{
    if (!label->wordWrap() || !label->text().contains(QChar(0x2026)) || label->textFormat() == Qt::RichText)
        return false;
    const int margin = label->margin();
    const QRect inner = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics metrics(label->font());
    const QRect text = metrics.boundingRect(QRect(0, 0, qMax(1, inner.width()), 1 << 20),
                                            int(label->alignment()) | Qt::TextWordWrap, label->text());
    return text.height() > metrics.lineSpacing() * 3 / 2;
}

// The window as the user sees it, painted once per check.
class WindowShot
{
public:
    explicit WindowShot(const QWidget* window)
        : m_window(window)
    {
    }
    const QImage& image()
    {
        if (m_image.isNull())
            m_image = const_cast<QWidget*>(m_window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return m_image;
    }

private:
    const QWidget* m_window;
    QImage m_image;
};

int colourDistance(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// Whether the area (in window coordinates) holds nothing but its most common
// colour and near shades of it: a text drawn there would not be seen.
bool blankArea(const QImage& image, const QRect& area)
{
    const QRect inside = area & image.rect();
    if (inside.width() < 4 || inside.height() < 4)
        return false;
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    // Glyphs of a readable caption differ clearly from the ground.
    const int clearlyDifferent = 40;
    int ink = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (colourDistance(it.key(), common) >= clearlyDifferent)
            ink += it.value();
    }
    return ink < 4;
}

QString fault(const QWidget* widget, const QWidget* window);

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
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (elidedAndWrapped(label))
            return QStringLiteral("text is both cut with an ellipsis and wrapped");
    }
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

// A push button's caption that cannot be seen on what lies under it.
// A horizontal or vertical rule the user cannot see: every pixel of it the
// colour of the ground on both sides of it.
QString rectText(const QRect& rect);

QString ruleFault(const QFrame* frame, const QWidget* window, WindowShot* shot)
{
    const bool across = frame->frameShape() == QFrame::HLine;
    if (!across && frame->frameShape() != QFrame::VLine)
        return QString();
    const QRect seen = seenPart(frame, window).translated(frame->mapTo(window, QPoint()));
    const QImage& image = shot->image();
    // The ground: the rows above and below the rule (the columns beside it).
    const QPoint before = across ? QPoint(0, -1) : QPoint(-1, 0);
    const QPoint after = across ? QPoint(0, seen.height()) : QPoint(seen.width(), 0);
    if (seen.isEmpty() || !image.rect().contains(seen.translated(before))
        || !image.rect().contains(seen.translated(after)))
        return QString();
    const int shade = 3;
    for (int y = seen.top(); y <= seen.bottom(); ++y) {
        for (int x = seen.left(); x <= seen.right(); ++x) {
            const QPoint edge = across ? QPoint(x, seen.top()) : QPoint(seen.left(), y);
            const QRgb ink = image.pixel(x, y);
            if (colourDistance(ink, image.pixel(edge + before)) > shade
                || colourDistance(ink, image.pixel(edge + after)) > shade)
                return QString();
        }
    }
    return QStringLiteral("a rule drawn in the colour of its ground (%1)").arg(rectText(seen));
}

QString captionFault(const QAbstractButton* button, const QWidget* window, WindowShot* shot)
{
    // Disabled captions take their own colour; enabled ones are checked
    // by the pages' own tests against their pictures.
    if (!qobject_cast<const QPushButton*>(button) || button->isEnabled())
        return QString();
    Content content;
    if (!buttonContent(button, &content))
        return QString();
    const QRect visible = visiblePart(button, window) & content.drawn;
    if (visible.isEmpty())
        return QString();
    const QRect area(button->mapTo(window, visible.topLeft()), visible.size());
    if (!blankArea(shot->image(), area))
        return QString();
    return QStringLiteral("caption \"%1\" is drawn in the colour of its background").arg(button->text().trimmed());
}

// The shown cells of a table or tree.
QList<QModelIndex> shownCells(const QAbstractItemView* view)
{
    QList<QModelIndex> cells;
    const QAbstractItemModel* model = view->model();
    if (!model)
        return cells;
    const QModelIndex root = view->rootIndex();
    const int columns = model->columnCount(root);
    const int height = view->viewport()->height();
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        const int first = table->rowAt(0);
        if (first < 0)
            return cells;
        int last = table->rowAt(height - 1);
        if (last < 0)
            last = model->rowCount(root) - 1;
        for (int row = first; row <= last; ++row) {
            for (int column = 0; column < columns; ++column)
                cells << model->index(row, column, root);
        }
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        QModelIndex row = tree->indexAt(QPoint(1, 1));
        row = row.isValid() ? row.sibling(row.row(), 0) : model->index(0, 0, root);
        for (; row.isValid() && tree->visualRect(row).top() < height; row = tree->indexBelow(row)) {
            for (int column = 0; column < model->columnCount(row.parent()); ++column)
                cells << row.sibling(row.row(), column);
        }
    }
    return cells;
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1 x %2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// Widgets of cells (and what they hold) drawn outside their cell.
void cellFaults(const QAbstractItemView* view, const QWidget* window,
                const std::function<void(const QWidget*, const QString&)>& report)
{
    const QWidget* viewport = view->viewport();
    for (const QModelIndex& index : shownCells(view)) {
        const QWidget* cellWidget = view->indexWidget(index);
        if (!cellWidget || !cellWidget->isVisible())
            continue;
        // A cell widget may reach over the empty cells beside it in its row.
        QRect cell = view->visualRect(index);
        for (int step : {-1, 1}) {
            for (QModelIndex next = index.sibling(index.row(), index.column() + step); next.isValid();
                 next = next.sibling(next.row(), next.column() + step)) {
                if (!next.data(Qt::DisplayRole).toString().isEmpty() || !next.data(Qt::DecorationRole).isNull()
                    || view->indexWidget(next))
                    break;
                cell |= view->visualRect(next);
            }
        }
        QList<const QWidget*> parts{cellWidget};
        for (const QWidget* child : cellWidget->findChildren<QWidget*>()) {
            if (child->isVisible() && !child->isWindow())
                parts << child;
        }
        for (const QWidget* part : parts) {
            const QRect shown = visiblePart(part, window);
            if (shown.isEmpty())
                continue;
            const QRect drawn = QRect(part->mapTo(viewport, shown.topLeft()), shown.size()) & viewport->rect();
            if (!drawn.isEmpty() && !cell.contains(drawn)) {
                report(part, QStringLiteral("drawn %1, outside its cell %2 (row %3, column %4)")
                                 .arg(rectText(drawn), rectText(cell))
                                 .arg(index.row())
                                 .arg(index.column()));
                break;
            }
        }
    }
}

// A dialog box centred neither on its parent nor on its parent's window.
QString centreFault(const QWidget* box)
{
    if (!box->isWindow() || !box->parentWidget())
        return QString();
    const QWidget* parent = box->parentWidget();
    const QWidget* under = parent->window();
    if (!under || !under->isVisible() || under == box)
        return QString();
    // Over a window larger than its screen a box keeps to the screen.
    if (!under->screen() || !under->screen()->geometry().contains(under->frameGeometry()))
        return QString();
    const QPoint centre = box->geometry().center();
    const auto near = [&centre](const QPoint& other) {
        return qAbs(centre.x() - other.x()) <= 2 && qAbs(centre.y() - other.y()) <= 2;
    };
    if (near(under->geometry().center()) || near(parent->mapToGlobal(parent->rect().center())))
        return QString();
    const QPoint offset = centre - under->geometry().center();
    return QStringLiteral("box is %1 px right and %2 px below the centre of %3")
        .arg(offset.x())
        .arg(offset.y())
        .arg(nameOf(under));
}

// ---- Kinds seen only with the whole window: columns, overlaps, cut rows,
// controls that look enabled.

int headerPadding(const QHeaderView* header)
{
    return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// Visible columns narrower than their header's text.
void headerFaults(const QAbstractItemView* view, const std::function<void(const QWidget*, const QString&)>& report)
{
    const QHeaderView* header = nullptr;
    if (const auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    else if (const auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();
    if (!header || !header->isVisible() || !view->model())
        return;
    const QFontMetrics metrics(header->font());
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = view->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int need = metrics.horizontalAdvance(text) + headerPadding(header);
        if (header->sectionSize(section) < need) {
            report(view, QStringLiteral("column \"%1\" is %2 px wide, its header needs %3")
                             .arg(text)
                             .arg(header->sectionSize(section))
                             .arg(need));
        }
    }
}

// Cells whose text the view cuts while the row leaves room unused: an empty
// column beside them or free width right of the last column.
void cellTextFaults(const QAbstractItemView* view, const std::function<void(const QWidget*, const QString&)>& report)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    if (!table || !table->model())
        return;
    const QAbstractItemModel* model = table->model();
    const QList<QModelIndex> cells = shownCells(view);
    if (cells.isEmpty())
        return;
    const QHeaderView* header = table->horizontalHeader();
    // Width no column uses, and the columns every shown row leaves empty.
    int spare = qMax(0, table->viewport()->width() - header->length() + header->offset());
    QSet<int> empty;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!table->isColumnHidden(column) && header->sectionSize(column) > 0)
            empty << column;
    }
    for (const QModelIndex& index : cells) {
        if (!index.data(Qt::DisplayRole).toString().isEmpty() || !index.data(Qt::DecorationRole).isNull()
            || table->indexWidget(index))
            empty.remove(index.column());
    }
    for (int column : qAsConst(empty))
        spare += header->sectionSize(column);
    if (spare < 20)
        return;
    QSet<int> told;
    for (const QModelIndex& index : cells) {
        if (told.contains(index.column()) || table->isColumnHidden(index.column()))
            continue;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        option.font = table->font();
        const QVariant font = index.data(Qt::FontRole);
        if (font.isValid())
            option.font = font.value<QFont>();
        option.rect = table->visualRect(index);
        // The text's own width, with the icon and the style's margins.
        const int textMargin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        int need = QFontMetrics(option.font).horizontalAdvance(text) + 2 * textMargin;
        if (!index.data(Qt::DecorationRole).isNull())
            need += table->iconSize().width() + 2 * textMargin;
        if (option.rect.width() < need) {
            told << index.column();
            report(view, QStringLiteral("\"%1\" needs %2 px, its column %3 gives %4 while %5 px of the row stay unused")
                             .arg(text)
                             .arg(need)
                             .arg(index.column())
                             .arg(option.rect.width())
                             .arg(spare));
        }
    }
}

// A row cut by the edge of what shows of its view while room stays free on
// the other side, and room left free under the last row while rows above
// are out of sight.
void cutRowFaults(const QAbstractItemView* view, const QWidget* window,
                  const std::function<void(const QWidget*, const QString&)>& report)
{
    const QList<QModelIndex> cells = shownCells(view);
    if (cells.isEmpty())
        return;
    // What of the viewport is seen: a parent may cut it too.
    const QWidget* viewport = view->viewport();
    const QRect seen = seenPart(viewport, window);
    if (seen.isEmpty())
        return;
    int top = INT_MAX;
    int bottom = INT_MIN;
    QModelIndex first;
    QModelIndex last;
    for (const QModelIndex& index : cells) {
        const QRect rect = view->visualRect(index);
        if (rect.isEmpty())
            continue;
        if (rect.top() < top) {
            top = rect.top();
            first = index;
        }
        if (rect.bottom() > bottom) {
            bottom = rect.bottom();
            last = index;
        }
    }
    if (!first.isValid())
        return;
    // The rows out of sight above and below what is shown.
    const QModelIndex firstRow = first.sibling(first.row(), 0);
    const QModelIndex lastRow = last.sibling(last.row(), 0);
    QModelIndex above;
    bool moreBelow = false;
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        above = tree->indexAbove(firstRow);
        moreBelow = tree->indexBelow(lastRow).isValid();
    } else {
        if (first.row() > 0)
            above = view->model()->index(first.row() - 1, 0, first.parent());
        moreBelow = last.row() + 1 < view->model()->rowCount(last.parent());
    }
    const int freeBelow = seen.bottom() - bottom;
    const int freeAbove = top - seen.top();
    if (top < seen.top() && !moreBelow && freeBelow >= seen.top() - top) {
        report(view, QStringLiteral("row %1 is cut %2 px by the top edge while %3 px stay free under the last row")
                         .arg(first.row())
                         .arg(seen.top() - top)
                         .arg(freeBelow));
    } else if (top >= seen.top() && above.isValid() && !moreBelow && freeBelow >= 8) {
        report(view, QStringLiteral("%1 px stay free under the last row while row %2 above is out of sight")
                         .arg(freeBelow)
                         .arg(above.row()));
    } else if (bottom > seen.bottom() && !above.isValid() && freeAbove >= bottom - seen.bottom()) {
        report(view, QStringLiteral("row %1 is cut %2 px by the bottom edge while %3 px stay free above the first row")
                         .arg(last.row())
                         .arg(bottom - seen.bottom())
                         .arg(freeAbove));
    }
}

// Where a label's text is drawn, tight around its lines, in window
// coordinates; empty for a label without text.
QRect textInWindow(const QLabel* label, const QWidget* window)
{
    if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() || label->movie())
        return QRect();
    const int margin = label->margin();
    const QRect inner = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QString text = label->textFormat() == Qt::RichText ? QString() : label->text();
    if (text.trimmed().isEmpty())
        return QRect();
    const QRect drawn = QFontMetrics(label->font()).boundingRect(inner, flags, text) & label->rect();
    const QRect shown = drawn & seenPart(label, window);
    if (shown.isEmpty())
        return QRect();
    return QRect(label->mapTo(window, shown.topLeft()), shown.size());
}

// Where a label's picture is drawn in window coordinates, with the picture
// as drawn there; empty for a label without one.
QRect pictureInWindow(const QLabel* label, const QWidget* window, QImage* drawn)
{
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    if (pixmap.isNull())
        return QRect();
    Content content;
    if (!labelContent(label, &content) || content.drawn.isEmpty())
        return QRect();
    const QRect shown = content.drawn & seenPart(label, window);
    if (shown.isEmpty())
        return QRect();
    *drawn = pixmap.toImage()
                 .scaled(content.drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32)
                 .copy(shown.translated(-content.drawn.topLeft()));
    return QRect(label->mapTo(window, shown.topLeft()), shown.size());
}

bool related(const QWidget* a, const QWidget* b)
{
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Whether the picture shows anything but its ground (or transparency)
// inside the area (in the picture's coordinates).
bool pictureInk(const QImage& picture, const QRect& area)
{
    const QRect inside = area & picture.rect();
    if (inside.isEmpty())
        return false;
    // Glyphs on a single ground: a translucent picture counts as its
    // opaque pixels only.
    QImage part = picture.copy(inside);
    QImage flat(part.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, part);
    painter.end();
    QImage onBlack(part.size(), QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    painter.begin(&onBlack);
    painter.drawImage(0, 0, part);
    painter.end();
    return !blankArea(flat, flat.rect()) || !blankArea(onBlack, onBlack.rect());
}

// Texts drawn over the drawing of a picture, and texts drawn over each
// other.
void overlapFaults(const QList<const QLabel*>& labels, const QWidget* window,
                   const std::function<void(const QWidget*, const QString&)>& report)
{
    struct Text
    {
        const QLabel* label;
        QRect rect;
    };
    struct Picture
    {
        const QLabel* label;
        QRect rect;
        QImage image;
    };
    QList<Text> texts;
    QList<Picture> pictures;
    for (const QLabel* label : labels) {
        const QRect text = textInWindow(label, window);
        if (!text.isEmpty())
            texts << Text{label, text};
        QImage image;
        const QRect picture = pictureInWindow(label, window, &image);
        if (!picture.isEmpty())
            pictures << Picture{label, picture, image};
    }
    QSet<const QLabel*> told;
    for (const Text& text : texts) {
        for (const Picture& picture : pictures) {
            if (related(text.label, picture.label))
                continue;
            const QRect both = text.rect & picture.rect;
            if (both.isEmpty() || !pictureInk(picture.image, both.translated(-picture.rect.topLeft())))
                continue;
            told << text.label;
            report(text.label, QStringLiteral("text \"%1\" is drawn over the picture of %2")
                                   .arg(text.label->text().left(40), nameOf(picture.label)));
            break;
        }
    }
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const Text& a = texts.at(i);
            const Text& b = texts.at(j);
            if (told.contains(a.label) || related(a.label, b.label) || !a.rect.intersects(b.rect))
                continue;
            told << a.label;
            report(a.label, QStringLiteral("text \"%1\" (%2) is drawn over the text \"%3\" (%4) of %5")
                                .arg(a.label->text().left(40), rectText(a.rect), b.label->text().left(40),
                                     rectText(b.rect), nameOf(b.label)));
        }
    }
}

// A disabled control drawn exactly as it is drawn enabled: the user cannot
// tell it ignores the click.
QString enabledLookFault(const QAbstractButton* button, const QWidget* window)
{
    if (button->isEnabled() || !button->isVisible())
        return QString();
    // Only what the style draws from the enabled state: a button that paints
    // itself keeps a state of its own, which the switch below leaves alone.
    if (!QByteArray(button->metaObject()->className()).startsWith('Q'))
        return QString();
    // Nor a box whose page's style sheet gives its indicator images: that
    // look is the page's own.
    for (const QWidget* w = button; w && w != window->parentWidget(); w = w->parentWidget()) {
        if (w->styleSheet().contains(QLatin1String("::indicator")))
            return QString();
    }
    // The widget whose switch disables it: itself or an ancestor.
    QWidget* switched = const_cast<QAbstractButton*>(button);
    for (QWidget* w = switched; w && w != window->parentWidget(); w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_ForceDisabled)) {
            switched = w;
            break;
        }
    }
    if (!switched->testAttribute(Qt::WA_ForceDisabled))
        return QString();
    const QImage disabled = const_cast<QAbstractButton*>(button)->grab().toImage();
    switched->setEnabled(true);
    const QImage enabled = const_cast<QAbstractButton*>(button)->grab().toImage();
    switched->setEnabled(false);
    if (disabled.isNull() || disabled != enabled)
        return QString();
    return QStringLiteral("ignores input but is drawn as when enabled");
}
// Fails the running test function with the report under its heading, if
// there is anything to report.
bool failWith(const QString& heading, const QStringList& report, const char* file, int line)
{
    if (report.isEmpty())
        return true;
    const QByteArray message = (heading + QStringLiteral(":\n    ") + report.join(QStringLiteral("\n    "))).toUtf8();
    QTest::qFail(message.constData(), file, line);
    return false;
}
} // namespace

QStringList LayoutFitCheck::scrolledAway(const QWidget* window)
{
    QStringList report;
    if (!window)
        return report;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible())
            continue;
        const QScrollBar* vertical = area->verticalScrollBar();
        const QScrollBar* horizontal = area->horizontalScrollBar();
        if (vertical->value() != vertical->minimum() || horizontal->value() != horizontal->minimum()) {
            report << QStringLiteral("%1 / %2: opens scrolled to %3,%4")
                          .arg(pageOf(area, window), nameOf(area))
                          .arg(horizontal->value())
                          .arg(vertical->value());
        }
    }
    return report;
}

bool LayoutFitCheck::verifyAtTop(const QWidget* window, const char* file, int line)
{
    return failWith(QStringLiteral("not at the top"), scrolledAway(window), file, line);
}

QStringList LayoutFitCheck::clippedWidgets(const QWidget* window)
{
    QStringList report;
    if (!window || !window->isVisible()) {
        report << QStringLiteral("the window is not shown");
        return report;
    }
    // Pending layouts first, so the geometry is the one the user sees; what
    // is being deleted is gone before the next paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets << child;
    WindowShot shot(window);
    const auto add = [&report, window](const QWidget* widget, const QString& what) {
        report << QStringLiteral("%1 / %2: %3").arg(pageOf(widget, window), nameOf(widget), what);
    };
    QList<const QLabel*> labels;
    const QString offCentre = centreFault(window);
    if (!offCentre.isEmpty())
        add(window, offCentre);
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || (widget != window && widget->window() != window->window()))
            continue;
        QString what = fault(widget, window);
        if (what.isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                what = captionFault(button, window, &shot);
        }
        if (what.isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                what = enabledLookFault(button, window);
        }

        if (!what.isEmpty())
            add(widget, what);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            labels << label;
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            cellFaults(view, window, add);
            headerFaults(view, add);
            cellTextFaults(view, add);
            cutRowFaults(view, window, add);
        }
    }
    overlapFaults(labels, window, add);
    return report;
}

QStringList LayoutFitCheck::unseenRules(const QWidget* window)
{
    QStringList report;
    if (!window || !window->isVisible())
        return report;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    WindowShot shot(window);
    for (const QFrame* frame : window->findChildren<QFrame*>()) {
        if (!frame->isVisible() || frame->window() != window->window())
            continue;
        const QString what = ruleFault(frame, window, &shot);
        if (!what.isEmpty())
            report << QStringLiteral("%1 / %2: %3").arg(pageOf(frame, window), nameOf(frame), what);
    }
    return report;
}

QStringList LayoutFitCheck::pictureSquares(const QWidget* window)
{
    QStringList report;
    if (!window || !window->isVisible())
        return report;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    WindowShot shot(window);
    const QImage& image = shot.image();
    // One colour along the line from a to b (inclusive), or none.
    const auto lineColour = [&image](QPoint a, QPoint b, QRgb* colour) {
        const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
        *colour = image.pixel(a);
        for (QPoint p = a; p != b + step; p += step) {
            if (image.pixel(p) != *colour)
                return false;
        }
        return true;
    };
    const int gap = 2;   // the ground looked at, this far outside the picture
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->window() != window->window() || !label->movie()
            || !label->movie()->isValid())
            continue;
        const QRect r(label->mapTo(window, QPoint()), label->size());
        if (!image.rect().contains(r.adjusted(-gap, -gap, gap, gap)) || seenPart(label, window) != label->rect())
            continue;
        struct Side { const char* name; QPoint a, b, out; };
        const Side sides[] = {{"top", r.topLeft(), r.topRight(), QPoint(0, -gap)},
                              {"bottom", r.bottomLeft(), r.bottomRight(), QPoint(0, gap)},
                              {"left", r.topLeft(), r.bottomLeft(), QPoint(-gap, 0)},
                              {"right", r.topRight(), r.bottomRight(), QPoint(gap, 0)}};
        for (const Side& side : sides) {
            QRgb inside = 0;
            QRgb outside = 0;
            if (lineColour(side.a, side.b, &inside) && lineColour(side.a + side.out, side.b + side.out, &outside)
                && inside != outside) {
                report << QStringLiteral("%1 / %2: the picture's ground #%3 differs from #%4 around it (%5 side, %6)")
                              .arg(pageOf(label, window), nameOf(label))
                              .arg(inside & 0xffffff, 6, 16, QLatin1Char('0'))
                              .arg(outside & 0xffffff, 6, 16, QLatin1Char('0'))
                              .arg(QLatin1String(side.name), rectText(r));
                break;
            }
        }
    }
    return report;
}

bool LayoutFitCheck::verifyPictureGrounds(const QWidget* window, const char* file, int line)
{
    return failWith(QStringLiteral("squares around pictures"), pictureSquares(window), file, line);
}

bool LayoutFitCheck::verify(const QWidget* window, const char* file, int line)
{
    const QString where = window ? nameOf(window) : QStringLiteral("no window");
    return failWith(QStringLiteral("clipped in %1").arg(where), clippedWidgets(window), file, line);
}
