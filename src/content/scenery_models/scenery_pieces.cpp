/*
 * Gives each scenery piece its name and mesh, building a mesh only when the library has none under
 * that name.
 */
#include "content/scenery_models/scenery_pieces.h"

#include <string>

namespace td::scenery {

const char* PieceName(Piece piece) {
    constexpr const char* kNames[kPieceCount] = {
        "Terminal",  "Hangar",     "Airliner",  "Tower", "LightMast", "RunwayLight",
        "TaxiLight", "Tug",        "FuelTruck", "Dune",  "Rock",      "FlatRock",
        "Cactus",    "TallCactus", "Bush",      "Mesa",  "Butte"};
    // Indexed by the enum's value, so the names must keep the order of Piece.
    return kNames[static_cast<int>(piece)];
}

MeshData BuildPiece(Piece piece) {
    // Relies on the airport pieces coming before Dune in the enum.
    return piece < Piece::Dune ? detail::BuildAirportPiece(piece) : detail::BuildDesertPiece(piece);
}

int PieceMesh(MeshLibrary& library, Piece piece) {
    const std::string name = std::string("scenery:") + PieceName(piece);
    // An id of 0 is taken as not found.
    if (int id = library.Find(name)) return id;
    LibraryMesh mesh;
    mesh.name = name;
    mesh.data = BuildPiece(piece);
    return library.Add(std::move(mesh));
}

}  // namespace td::scenery
