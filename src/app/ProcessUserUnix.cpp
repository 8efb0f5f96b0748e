#include "app/ProcessUser.h"

#include <unistd.h>

bool ProcessUser::isRoot()
{
    return ::getuid() == 0 || ::geteuid() == 0;
}
