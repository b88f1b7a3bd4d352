#include "KVApplicationDelegate.h"

KVApplicationDelegate::~KVApplicationDelegate() = default;
