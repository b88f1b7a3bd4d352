#include "FontSubstitution.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FontSubstitution::install();
    QLabel window(QStringLiteral("tidradesk"));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
