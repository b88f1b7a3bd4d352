#pragma once

// The header of every progress page a model shows, measured in the window
// the moment the page comes: the device picture, the task text, the
// progress bar under it, Stop and the rule under the header. Every header
// keeps the same arrangement: the text starts the same distance right of
// the picture (where a page's form does not set its own), the bar starts
// under the text's first letter, Stop stands centred beside text and bar
// (beside the bar where the form puts it in the bar's row), and the rule
// is one even light line; on the erase pages that run after the scan it
// spans the page from edge to edge.
//
//     ProgressHeaderProbe probe(pageStack);     // before the run
//     ... the run ...
//     QCOMPARE(probe.pages(), expected);          // the pages it measured
//     QVERIFY2(probe.faults().isEmpty(), ...);

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QVector>

class ProgressHeaderProbe : public QObject
{
public:
    // The gap between picture and text of a header whose form leaves it open.
    static constexpr int kGap = 20;

    explicit ProgressHeaderProbe(QStackedWidget* pages)
    {
        connect(pages, &QStackedWidget::currentChanged, this, [this, pages](int index) { measure(pages->widget(index)); });
    }

    // The classes of the progress pages measured, in the order they came.
    QStringList pages() const { return m_pages; }
    QStringList faults() const { return m_faults; }

private:
    struct Form
    {
        const char* page;
        const char* icon;
        QVector<const char*> texts; // the first one shown starts the text
        const char* bar;
        const char* stop;           // nullptr: the page has none
        const char* rule;           // nullptr: no rule under the header
        int gap;
        bool stopBesideBar;
        bool ruleAcross;            // the rule runs from edge to edge of the page
    };

    static const QVector<Form>& forms()
    {
        static const QVector<Form> list = {
            {"KVScanResultView", "labelImageMini_2", {"label_SizeCount", "labelInfo_4"}, "widget_6", "pushButton_2", "label_7", kGap, false, false},
            {"ScanAnalyzeView", "labelImageMini_2", {"labelInfo_2"}, "widget_3", "pushButton_2", nullptr, kGap, false, false},
            {"DeviceRestartView", "labelImageMini_2", {"labelInfo_2"}, "widget_3", "pushButton_2", "label_2", kGap, false, true},
            {"CompleteEraseView", "labelImageMini_2", {"labelInfo_2"}, "widgetPro_2", "pushButton_2", "label_2", kGap, false, true},
            {"EraseDataView", "labelImageMini_2", {"labelInfo_2"}, "widget_3", "pushButton_2", "label_21", kGap, false, false},
            {"EraseAllDataProcessView", "labelImageMini_2", {"labelInfo_2"}, "widget_3", "pushButton_stop", "label_2", kGap, false, true},
            {"FillDataProcessView", "labelImageMini_2", {"labelInfo_2"}, "widgetPro_2", "pushButton_stop", "label_2", kGap, false, true},
            {"KVStyleScanProcessView", "labelImageMini", {"labelInfo"}, "widgetPro", "btnStop", "line", kGap, false, false},
            // The forms of these three set their own gaps; the task page
            // puts Stop in the bar's row.
            {"TaskExecuteView", "labelImageMini", {"labelInfo"}, "widgetPro", "pushButton", "label", 24, true, false},
            {"CacheCleanProcessView", "lbIcon", {"labelInfo"}, "fProcess", "btnStop", "line", 6, false, false},
            {"LargeFilesProcessView", "labelImageMini", {"labelInfo"}, "widgetPro", nullptr, "label", 12, false, false},
        };
        return list;
    }

    void measure(QWidget* page)
    {
        if (!page)
            return;
        const char* name = page->metaObject()->className();
        const Form* form = nullptr;
        for (const Form& candidate : forms()) {
            if (qstrcmp(candidate.page, name) == 0)
                form = &candidate;
        }
        if (!form)
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_pages << QLatin1String(name);
        QWidget* window = page->window();
        const auto place = [window](QWidget* widget) { return QRect(widget->mapTo(window, QPoint()), widget->size()); };
        const auto child = [this, page, name](const char* object) -> QWidget* {
            auto* widget = page->findChild<QWidget*>(QLatin1String(object));
            if (!widget)
                m_faults << QStringLiteral("%1: no %2").arg(QLatin1String(name), QLatin1String(object));
            return widget;
        };
        QWidget* icon = child(form->icon);
        QWidget* bar = child(form->bar);
        QWidget* text = nullptr;
        for (const char* object : form->texts) {
            QWidget* candidate = child(object);
            if (!text && candidate && candidate->isVisible())
                text = candidate;
        }
        if (!icon || !bar || !text) {
            m_faults << QStringLiteral("%1: picture, text or bar missing").arg(QLatin1String(name));
            return;
        }
        const QRect iconAt = place(icon);
        const QRect textAt = place(text);
        const QRect barAt = place(bar);
        const auto fault = [this, name](const QString& what) { m_faults << QLatin1String(name) + QStringLiteral(": ") + what; };
        const int gap = textAt.left() - (iconAt.right() + 1);
        if (gap != form->gap)
            fault(QStringLiteral("the text starts %1 px right of the picture, not %2").arg(gap).arg(form->gap));
        if (barAt.left() != textAt.left())
            fault(QStringLiteral("the bar starts at x %1, the text at %2").arg(barAt.left()).arg(textAt.left()));
        if (form->stop) {
            QWidget* stop = child(form->stop);
            if (stop && stop->isVisible()) {
                const QRect stopAt = place(stop);
                // Twice the centres, to stay in whole pixels.
                const int besides = form->stopBesideBar ? barAt.top() + barAt.bottom()
                                                        : textAt.top() + barAt.bottom();
                const int centre = stopAt.top() + stopAt.bottom();
                if (qAbs(centre - besides) > 2)
                    fault(QStringLiteral("Stop is centred at y %1, what it stands beside at %2")
                              .arg(centre / 2.0)
                              .arg(besides / 2.0));
            }
        }
        if (form->rule) {
            QWidget* rule = child(form->rule);
            if (rule && rule->isVisible() && form->ruleAcross) {
                const QRect ruleAt = place(rule);
                const QRect pageAt = place(page);
                if (ruleAt.left() != pageAt.left() || ruleAt.right() != pageAt.right())
                    fault(QStringLiteral("the rule under the header runs from x %1 to %2, the page from %3 to %4")
                              .arg(ruleAt.left())
                              .arg(ruleAt.right())
                              .arg(pageAt.left())
                              .arg(pageAt.right()));
            }
            if (rule && rule->isVisible()) {
                // A line drawn in a frame stands on the page's white.
                const QImage image = rule->grab().toImage();
                QSet<QRgb> colours;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x)
                        colours.insert(image.pixel(x, y));
                }
                colours.remove(qRgb(255, 255, 255));
                QStringList names;
                for (QRgb colour : qAsConst(colours))
                    names << QColor(colour).name();
                if (colours.size() != 1 || QColor(*colours.begin()).lightness() < 220)
                    fault(QStringLiteral("the rule under the header is not one even light line (%1)")
                              .arg(names.join(QLatin1Char(' '))));
            }
        }
    }

    QStringList m_pages;
    QStringList m_faults;
};
