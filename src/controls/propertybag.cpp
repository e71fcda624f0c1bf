/*
 * Keeps named values in a list searched from the front, which preserves the order of writing and
 * suits short lists. Each write replaces an existing entry in place, so a key occurs only once
 * whatever its case.
 */
#include "controls/propertybag.h"

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const {
    for (const auto &item : items_)
        if (item.first.compare(key, Qt::CaseInsensitive) == 0) return item.second;
    return defaultValue;
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value) {
    for (auto &item : items_)
        if (item.first.compare(key, Qt::CaseInsensitive) == 0) {
            // Only the value changes; the key keeps the spelling it was first written with.
            item.second = value;
            return;
        }
    items_.append({key, value});
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value,
                                const QVariant &defaultValue) {
    if (value != defaultValue) {
        WriteProperty(key, value);
        return;
    }
    // Without the removal an older value would be read back instead of the default.
    items_.removeIf(
        [&](const auto &item) { return item.first.compare(key, Qt::CaseInsensitive) == 0; });
}

bool PropertyBag::contains(const QString &key) const {
    for (const auto &item : items_)
        if (item.first.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList PropertyBag::keys() const {
    QStringList out;
    for (const auto &item : items_)
        out << item.first;
    return out;
}
