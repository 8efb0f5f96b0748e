#include "config/PhraseFile.h"

#include "config/SequentialReader.h"
#include "config/Windows1251.h"

bool PhraseFile::parse(const QByteArray &bytes, FloodRows *rows, QString *error)
{
    SequentialReader reader(bytes);
    for (FloodRow &row : *rows)
        row.phrase = reader.readLine();
    for (FloodRow &row : *rows) {
        int seconds = 0;
        if (!reader.readNumber(&seconds, error))
            return false;
        row.seconds = FloodRow::clampSeconds(seconds);
    }
    return true;
}

QByteArray PhraseFile::serialize(const FloodRows &rows)
{
    QByteArray bytes;
    for (const FloodRow &row : rows)
        bytes += Windows1251::encode(row.phrase) + "\r\n";
    for (const FloodRow &row : rows)
        bytes += QByteArray::number(row.seconds) + "\r\n";
    return bytes;
}
