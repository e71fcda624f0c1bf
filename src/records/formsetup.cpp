/*
 * Renames the controls of a form once it is set up; lookups by the original names, such as
 * fillByName, work only after that.
 */
#include "records/formsetup.h"

#include <QRegularExpression>

namespace records {

void restoreFormNames(QWidget &form) {
    // This pattern has to be tried before member, which also matches "Label1__2" and would make it
    // "Label1_(2)" instead of "Label1".
    static const QRegularExpression repeated(QStringLiteral("^(\\w+?)__\\d+$"));
    static const QRegularExpression member(QStringLiteral("^(\\w+)_(\\d+)$"));
    for (QObject *o : form.findChildren<QObject *>()) {
        const QString name = o->objectName();
        if (name.startsWith(QLatin1String("unnamed_")))
            o->setObjectName(QString());
        else if (const auto r = repeated.match(name); r.hasMatch())
            o->setObjectName(r.captured(1));
        else if (const auto m = member.match(name); m.hasMatch())
            o->setObjectName(arrayBoxName(m.captured(1), m.captured(2).toInt()));
    }
}

} // namespace records
