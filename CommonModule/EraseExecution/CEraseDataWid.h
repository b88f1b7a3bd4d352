#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
class CEraseDataWid;
}

// The panel of an erase run that lists, three to a row, the categories or
// apps being erased: a check mark, the icon and the name of each key whose
// value in the posted map is true.
class CEraseDataWid : public QWidget
{
    Q_OBJECT

public:
    explicit CEraseDataWid(QWidget* parent = nullptr);
    ~CEraseDataWid() override;

    // Captions the panel for the feature and puts one item per posted key
    // it knows, in key order, in place of the items of an earlier run.
    void InitGridLayout(int index, QMap<QString, bool>* map);
    // Empties the grid; the run's pages call it when the run leaves them.
    void Clear();
    void SetItem(QString key, QString icon, int row, int column);

    // The shown name of a key, empty for a key outside the table.
    static QString DisplayText(const QString& key);

private:
    void InitView();
    void InitMap();

    Ui::CEraseDataWid* ui;
    QMap<QString, QString> m_mapIcons;
};
