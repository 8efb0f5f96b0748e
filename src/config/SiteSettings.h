#pragma once

#include <QString>
#include <QVariant>

// Settings of the sites the program talks to, read from "sites.ini" in the configuration
// directory (group [sites]). The program never writes the file; a missing file or key takes
// its default from one table.
class SiteSettings {
public:
    // Reads "sites.ini" from `configDir`.
    static SiteSettings load(const QString &configDir);

    // The one-byte key of the stored passwords. Its default never changes: files scrambled with
    // it must stay readable.
    quint8 passwordKey() const { return m_passwordKey; }

private:
    quint8 m_passwordKey = 0;
};
