#pragma once
// The GIS providers of the program folder's GIS.txt, offered by the record windows' Ctrl+G: the
// count, a caption line, then a name line and a link line per provider (at most 100). A missing
// file gives no caption and none.
#include <QList>
#include <QString>

struct GISProvider {
    QString name; // trimmed; a blank name makes no list item
    QString link;
};
struct GISList {
    bool found = false;
    QString caption;
    QList<GISProvider> providers; // entry i is gGISLinks(i + 1)
};
GISList ReadGISList(const QString &path);

class QComboBox;
// Ctrl+G: the providers of the program folder's GIS.txt into the window's hidden provider box,
// their links into gGISLinks, the caption as the box's prompt; the box is shown. Without the
// file the box is only emptied.
void LoadGISList(QComboBox &combo);
