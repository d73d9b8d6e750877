#include "driver/conversion_run.h"

#include "driver/one_kind_plan.h"
#include "driver/run_executor.h"

namespace {

RunOutcome Convert(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui,
                   CLogFile& log) {
    const LogKeptOpen logKeptOpen(log, ui);
    OneKindPlan plan(settings.checkOnly);
    RunOutcome outcome;
    bool planned = false;
    EndingOnAFault(outcome,
                   [&] { planned = PlanOneKindRun(settings, kind, ui, log, plan, outcome); });
    if (!planned) {
        KeepPending(outcome);
        return outcome;
    }
    return ExecuteRun(plan.run, plan.guard, log, ui);
}

}  // namespace

RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui) {
    return Convert(settings, KindOf(settings.fileType), ui, theLog);
}

RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui, CLogFile& log) {
    return Convert(settings, KindOf(settings.fileType), ui, log);
}

RunOutcome OnConvert(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui) {
    return Convert(settings, kind, ui, theLog);
}
