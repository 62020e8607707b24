/*
 * Runs pathfinder combinations on the current document: each exported entry passes its
 * geometry::Combination to Run. Run reads the caller's parameter record, gathers the operands and
 * hands them to geometry::Combine. The record's layout depends on the host version in the options,
 * so ReadRecord copies only the art list, its count and the result slot into Request. Each run is
 * journaled, and the first result, if any, is returned.
 */
#include <vector>

#include "../geometry/PathOps.h"
#include "ModelAccess.h"
#include "NotOffered.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPathfinderSuite};

// The fields of either record layout that the host reads.
struct Request {
    const AIArtHandle *artList;
    ASInt32 artCount;
    AIArtHandle *resultArt;
};

// Hosts of version 25.4 and later take the newer record.
bool TakesNewerRecord()
{
    auto &o = Host::current().options();
    // For example, version 25.3 reads the older record, while 25.4 and 26.0 read the newer one.
    return o.hostVersion > 25 || (o.hostVersion == 25 && o.hostMinorVersion >= 4);
}

Request ReadRecord(const void *parameters)
{
    if (TakesNewerRecord()) {
        auto *r = static_cast<const AIPathfinderData_25_4 *>(parameters);
        return {r->artList, r->artCount, r->resultArt};
    }
    auto *r = static_cast<const AIPathfinderData *>(parameters);
    return {r->artList, r->artCount, r->resultArt};
}

ASErr Run(geometry::Combination how, const void *parameters)
{
    if (!parameters)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        Request request = ReadRecord(parameters);
        std::vector<model::Id> operands;
        // An explicit list is used only with a non-null pointer and a positive count, and any id
        // the document does not hold aborts the whole call before Combine runs. Otherwise the
        // current selection supplies the operands.
        if (request.artList && request.artCount > 0) {
            for (ASInt32 i = 0; i < request.artCount; ++i) {
                model::Id id = ToId(request.artList[i]);
                if (!doc.art(id))
                    return kSPBadParameterError;
                operands.push_back(id);
            }
        } else {
            operands = geometry::SelectedOperands(doc);
        }
        std::vector<model::Id> results;
        if (ASErr e = geometry::Combine(doc, how, operands, &results))
            return e;
        JournalGeometry(geometry::CombinationName(how), {{"operands", operands.size()}, {"results", results.size()}});
        if (request.resultArt)
            *request.resultArt = results.empty() ? nullptr : ToHandle<AIArtHandle>(results.front());
        return kNoErr;
    });
}

// Every entry ignores its AIFilterMessage argument.
ASErr Unite(const void *p, AIFilterMessage *) { return Run(geometry::Combination::Unite, p); }
ASErr Intersect(const void *p, AIFilterMessage *) { return Run(geometry::Combination::Intersect, p); }
ASErr Exclude(const void *p, AIFilterMessage *) { return Run(geometry::Combination::Exclude, p); }
ASErr BackMinusFront(const void *p, AIFilterMessage *) { return Run(geometry::Combination::BackMinusFront, p); }
ASErr FrontMinusBack(const void *p, AIFilterMessage *) { return Run(geometry::Combination::FrontMinusBack, p); }
ASErr Trim(const void *p, AIFilterMessage *) { return Run(geometry::Combination::Trim, p); }
ASErr Merge(const void *p, AIFilterMessage *) { return Run(geometry::Combination::Merge, p); }

} // namespace

const AIPathfinderSuite kAIPathfinderSuiteTable = {
    TSL_SLOT(Unite),
    TSL_SLOT(Intersect),
    TSL_SLOT(Exclude),
    TSL_SLOT(BackMinusFront),
    TSL_SLOT(FrontMinusBack),
    TSL_NOT_OFFERED(AIPathfinderSuite, Divide),
    TSL_NOT_OFFERED(AIPathfinderSuite, Outline),
    TSL_SLOT(Trim),
    TSL_SLOT(Merge),
    TSL_NOT_OFFERED(AIPathfinderSuite, Crop),
    TSL_NOT_OFFERED(AIPathfinderSuite, Hard),
    TSL_NOT_OFFERED(AIPathfinderSuite, Soft),
    TSL_NOT_OFFERED(AIPathfinderSuite, Trap),
};

} // namespace host::suites
