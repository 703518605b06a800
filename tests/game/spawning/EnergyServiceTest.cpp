/*
 * Checks how the energy service stores a write and mirrors it on the slider and label. Each test
 * loads the scene through the fixture and builds its own service on it. A write above the maximum
 * is clamped to it, a negative write is dropped, and a bad record is refused by the constructor.
 */
#include "EnergyFixture.h"

#include <stdexcept>
#include <string>

namespace {

class EnergyServiceTest : public EnergyFixture {
protected:
    void SetUp() override { LoadScene(); }
};

TEST_F(EnergyServiceTest, StartsFullAndShowsMaximumOverMaximum) {
    const EnergyService service(Dto(10));
    EXPECT_EQ(service.Energy(), 10);
    EXPECT_EQ(label->text, "10 / 10");
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

struct WriteCase {
    int written;
    int stored;
    const char* shown;
};

class EnergyServiceWrites : public EnergyServiceTest, public testing::WithParamInterface<WriteCase> {};

// From 7 of 10, one write.
TEST_P(EnergyServiceWrites, StoreClampedValueAndShowIt) {
    const WriteCase& row = GetParam();
    EnergyService service(Dto(10));
    // Starting at 7 keeps the outcomes apart: 11 is clamped to 10, while -1 leaves 7 rather than
    // falling to 0.
    service.SetEnergy(7);
    service.SetEnergy(row.written);
    EXPECT_EQ(service.Energy(), row.stored);
    EXPECT_EQ(label->text, row.shown);
    EXPECT_FLOAT_EQ(slider->Value(), static_cast<float>(row.stored));
}

// The lowest int is written as -2147483647 - 1 because 2147483648 on its own does not fit an int.
INSTANTIATE_TEST_SUITE_P(EnergyService, EnergyServiceWrites,
                         testing::Values(WriteCase{3, 3, "3 / 10"}, WriteCase{0, 0, "0 / 10"},
                                         WriteCase{10, 10, "10 / 10"}, WriteCase{11, 10, "10 / 10"},
                                         WriteCase{2147483647, 10, "10 / 10"}, WriteCase{-1, 7, "7 / 10"},
                                         WriteCase{-2147483647 - 1, 7, "7 / 10"}));

TEST_F(EnergyServiceTest, NegativeWriteLeavesTheDisplayAlone) {
    EnergyService service(Dto(10));
    service.SetEnergy(4);
    // A redraw with the unchanged value would show "4 / 10" again and go unnoticed, so a foreign
    // text stands in the label to reveal it.
    label->text = "drawn over";
    service.SetEnergy(-1);
    EXPECT_EQ(label->text, "drawn over");
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
}

TEST_F(EnergyServiceTest, ResetRefillsAfterSpending) {
    EnergyService service(Dto(10));
    service.SetEnergy(service.Energy() - 6);
    service.Reset();
    EXPECT_EQ(service.Energy(), 10);
    EXPECT_EQ(label->text, "10 / 10");
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

TEST_F(EnergyServiceTest, ZeroMaximumKeepsEverythingAtZero) {
    EnergyService service(Dto(0));
    // With a maximum of 0 the upper clamp turns 5 into 0.
    service.SetEnergy(5);
    EXPECT_EQ(service.Energy(), 0);
    EXPECT_EQ(label->text, "0 / 0");
}

TEST_F(EnergyServiceTest, BadRecordIsAnErrorNamingTheField) {
    const auto messageOf = [](const EnergyDto& dto) -> std::string {
        try {
            EnergyService service(dto);
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        // Returned when the constructor accepts the record. It contains none of the field names
        // searched for below, so a missing exception fails the check.
        return "no error";
    };
    EXPECT_NE(messageOf(Dto(-1)).find("MaxEnergy"), std::string::npos);
    EnergyDto noSlider = Dto();
    noSlider.Slider.Reset();
    EXPECT_NE(messageOf(noSlider).find("Slider"), std::string::npos);
    EnergyDto noLabel = Dto();
    noLabel.EnergyLabel.Reset();
    EXPECT_NE(messageOf(noLabel).find("EnergyLabel"), std::string::npos);
}

} // namespace
