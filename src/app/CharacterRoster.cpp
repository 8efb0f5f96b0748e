#include "app/CharacterRoster.h"

#include "config/TOptions.h"

namespace CharacterRoster {

bool Add(TOptions &, const QString &, const QString &, const QString &)
{
    return false;
}

bool Delete(TOptions &, int)
{
    return false;
}

QStringList Logins(const TOptions &)
{
    return {};
}

} // namespace CharacterRoster
