/*
 * Puts two labels behind two setters, so the owner of a cell never handles the form itself.
 */
#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class KVTableSubWidget;
}

// The icon-and-name cell of the app list.
class KVTableSubWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KVTableSubWidget(QWidget* parent = nullptr);
    ~KVTableSubWidget() override;

    void SetAppIcon(const QString& path);
    void SetAppName(const QString& name);

private:
    // Created in the constructor and deleted in the destructor.
    Ui::KVTableSubWidget* ui;
};
