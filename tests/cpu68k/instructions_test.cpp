#include "fixture.h"
#include "support/cpu68k_case.h"

namespace {

class Instructions : public Cpu68k {
protected:
    static std::string check_both_handlers(const VectorCase& vector) {
        const std::string b = check_cpu68k_case(vector, [] { run_instruction(slot_b); });
        const std::string a = check_cpu68k_case(
            vector, [] { run_instruction(slot_a); }, FlagCheck::ignored);
        return b + (a.empty() ? "" : "In the handler without flags:\n" + a);
    }
};

TEST_F(Instructions, MatchTheVectors) {
    run_vectors("68000", check_both_handlers);
}

} // namespace
