#pragma once

#include "CProcessTask.h"
#include "CTask.h"
#include "CtrlTypes.h"

#include <optional>

// Base of the data-load tasks: binds the category's loader when there is a
// device; without one the task reports the (empty) load as ended.
class CLoadDataTask : public CTask
{
public:
    using Complete = void (*)();

protected:
    template <typename Loader, typename... Args>
    void BindLoader(Complete complete, Args... args)
    {
        if (CurrentDevice())
            SetProcessTask(new Loader(complete, args...));
        const unsigned run = g_bLoaderCancel.load();
        SetNotStartedReport([complete, run] {
            if (complete && g_bLoaderCancel.load() == run)
                complete();
        });
    }
};
