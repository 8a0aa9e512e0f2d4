// Class diagrams for the generator tests, built as the shape adapter builds them.
#pragma once

#include "codegen/base/GeneClass.h"
#include "model/settings/ConfigHandler.h"

#include <string>
#include <vector>

// A relationship line between two classes of a fixture diagram.
struct FixtureLine
{
    int kind;
    std::string from, to;
    std::string multiTo = "", roleTo = "";
    bool navigable = true;
    std::string stereotype = "";
    int visiTo = 0;
    std::string baseText = "";
};

// A class of a fixture diagram, before its lines are attached.
struct FixtureClass
{
    std::string name;
    std::string attributes = "", operations = "", parameters = "";
    std::string stereotype = "", documentation = "";
    bool isAbstract = false;
};

// The classes and lines of a fixture diagram.
struct FixtureDiagram
{
    std::vector<FixtureClass> classes;
    std::vector<FixtureLine> lines;
};

// Builds the classes with every line that touches each one, in line order,
// each knowing the class templates of the diagram that take a template.
std::vector<AX_GeneClass> BuildDiagram(const std::vector<FixtureClass>& classes, const std::vector<FixtureLine>& lines);

// The diagram of the expected-file tests: attributes, operations with
// defaults, static and abstract members, a template, every relationship kind
// and the multiplicity forms.
std::vector<AX_GeneClass> ShapesDiagram();
FixtureDiagram ShapesDiagramTables();

// The same kinds of members and lines for Java and C#, in types both know.
std::vector<AX_GeneClass> ManagedDiagram();
FixtureDiagram ManagedDiagramTables();

// Settings writing into folder, with a fixed user and company.
void SetUpConfig(AX_ConfigHandler& config, const std::string& folder);

// Banners carry this time (UTC), so generated files compare byte for byte.
constexpr long kFixtureTime = 1700000000; // 14 Nov 2023 22:13 UTC
