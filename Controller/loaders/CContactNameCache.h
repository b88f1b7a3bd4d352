#pragma once

#include <QHash>
#include <QString>

// Contact names of numbers, each number looked up in the address book once
// per load.
class CContactNameCache
{
public:
    // The contact's name, or the number itself when no contact has it.
    QString NameOf(const QString& number);

private:
    QHash<QString, QString> m_obNames;
};
