/*
 * Builds one style sheet string from a table of state and image pairs, a rule for each pair.
 */
#include "KVCheckIndicatorStyle.h"

#include "CSkin.h"

QString KVCheckIndicatorStyle::Rules(const char* property, const Images& images)
{
    const struct
    {
        const char* state;
        const char* image;
    } rules[] = {
        {"unchecked", images.unchecked},         {"unchecked:hover", images.uncheckedHover},
        {"checked", images.checked},             {"checked:hover", images.checkedHover},
        {"indeterminate", images.partial},       {"indeterminate:hover", images.partialHover},
    };
    const QString folder = gSkin.GetImagePath();
    QString style;
    for (const auto& rule : rules) {
        // The three-argument arg() fills its places in one pass, so a "%1" inside a path is not
        // taken for a placeholder.
        style += QStringLiteral("QCheckBox::indicator:%1 {%2: url(%3);}")
                     .arg(QLatin1String(rule.state), QLatin1String(property), folder + QLatin1String(rule.image));
    }
    return style;
}
