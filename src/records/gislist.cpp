#include "records/gislist.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"

#include <QComboBox>

#include <algorithm>

GISList ReadGISList(const QString &path) {
    GISList list;
    const auto lines = readSideFile(path);
    if (!lines || lines->isEmpty()) return list;
    list.found = true;
    // The count is the file's first item: it ends at a comma or at the end of its line, and
    // what follows a comma is the caption line.
    const QString first = lines->first();
    const qsizetype comma = first.indexOf(',');
    qsizetype next = 1;
    if (comma >= 0) {
        list.caption = first.mid(comma + 1);
    } else if (lines->size() > 1) {
        list.caption = lines->at(1);
        next = 2;
    }
    const int count = std::clamp(ToInt(Val(comma >= 0 ? first.left(comma) : first)), 0, 100);
    // A file shorter than its count ends the list where its lines end.
    for (int i = 0; i < count && next + 1 < lines->size(); ++i, next += 2)
        list.providers << GISProvider{lines->at(next).trimmed(), lines->at(next + 1).trimmed()};
    return list;
}

void LoadGISList(QComboBox &combo) {
    combo.clear();
    const GISList list = ReadGISList(appPath() + QStringLiteral("/GIS.txt"));
    if (!list.found) return;
    for (int i = 0; i < int(list.providers.size()); ++i) {
        const GISProvider &p = list.providers[i];
        gGISLinks[i + 1] = p.link;
        if (!p.name.isEmpty()) combo.addItem(p.name, p.link);
    }
    combo.setCurrentIndex(-1);
    combo.setPlaceholderText(list.caption);
    combo.setVisible(true);
}
