#include "app/ProcessUser.h"

// No root here: the browser's sandbox never refuses to start for the user's rights.
bool ProcessUser::isRoot()
{
    return false;
}
