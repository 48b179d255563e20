/*
 * Edits the contender's two lists of research names, `uncomplited` and `complited`, which hold all
 * the state these functions share.
 */
#include "units/ImprovementMethod.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "magic/AbilitiesMethod.h"

#include <algorithm>

void ImprovementMethod::Queue(Data& data, const std::string& Name)
{
    // Duplicates are kept: a name queued twice takes two Cancel calls to clear.
    data.contender->uncomplited.push_back(Name);
}

void ImprovementMethod::Cancel(Data& data, const std::string& Name)
{
    std::vector<std::string>& uncomplited = data.contender->uncomplited;
    const auto entry = std::find(uncomplited.begin(), uncomplited.end(), Name);
    // A name not in the list is ignored; erasing end() would be undefined.
    if (entry != uncomplited.end())
        uncomplited.erase(entry);
}

bool ImprovementMethod::Check(Data& data, const std::string& Name)
{
    const Contender& contender = *data.contender;
    return !contender.IsProducing(Name) && !contender.IsProduced(Name);
}

void ImprovementMethod::Finish(Data& data, ProducibleRecord<CapabilityCommon>& capability, bool message)
{
    Contender& contender = *data.contender;
    // The name is recorded first, so the ability and the cancel hook already find it in
    // `complited`.
    contender.complited.push_back(capability.Name);
    if (message)
        contender.abilitiesMethod->Call(Extends::RemoveSpace(capability.Name));
    capability.Cancel(data);
}
