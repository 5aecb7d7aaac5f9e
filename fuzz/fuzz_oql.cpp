// The query language: a command parsed as the query component does, written back in its normal form
// and parsed again, and translated to SQL (tables and criteria, subqueries in their own contexts)
// over the game model.
#include "FuzzSupport.h"

#include "persistence/query/VaultCommand.h"
#include "persistence/query/VaultOQLTranslation.h"

#include <QBuffer>

using namespace FuzzSupport;

namespace {

// The SQL of the context's statement, then of each subquery below the node in a context of its own.
void Translate(TVaultTranslationContext& context, const TVaultOQLObject& node, TVaultOQLWriter& writer) {
    for (int i = 0; i < node.ObjectCount(); ++i) {
        TVaultOQLObject* child = node.Objects(i);
        if (auto* subquery = dynamic_cast<TVaultOQLSubquery*>(child)) {
            TVaultTranslationContext* inner = context.CreateChildContext(subquery);
            inner->WriteTables(writer);
            inner->WriteCriterias(writer, true);
            Translate(*inner, *subquery, writer);
        } else {
            Translate(context, *child, writer);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModel();
    TVaultQueryCommand command;
    if (!Refusing([&] { command.SetText(Text(data, size)); })) return 0;
    Refusing([&] {
        TVaultQueryCommand again;
        again.SetText(command.Text());
    });
    for (const bool stdFields : {true, false}) {
        Refusing([&] {
            TVaultTranslationContext context(&command, stdFields, u'\'', QStringLiteral("\"\""),
                                             TVaultDataType::dtString, TVaultLoadMode::lmKeysFirst);
            QBuffer sql;
            sql.open(QIODevice::WriteOnly);
            TVaultOQLWriter writer(&sql, false);
            writer.SetTranslationContext(&context);
            context.WriteTables(writer);
            context.WriteCriterias(writer, true);
            Translate(context, command, writer);
        });
    }
    return 0;
}
