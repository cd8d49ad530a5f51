#pragma once
// The scenery themes' pieces as library meshes, each built once and drawn
// instanced wherever a theme places it: the airport's terminal, hangars,
// airliners, tower, masts, lamps and service trucks; the desert's dunes,
// rocks, cacti, bushes and mesas. Airport pieces are in metres, standing
// on y = 0; desert pieces fill about a unit and are scaled where placed.
// Parts in paint take the placed renderer's colour (a hangar's cladding, an
// airline's tail, a rock's stone), so one mesh serves many looks.

#include "platform/engine/mesh_library.h"

namespace td::scenery {

enum class Piece {
    Terminal,
    Hangar,
    Airliner,
    Tower,
    LightMast,
    RunwayLight,
    TaxiLight,
    Tug,
    FuelTruck,
    Dune,
    Rock,
    FlatRock,
    Cactus,
    TallCactus,
    Bush,
    Mesa,
    Butte,
};
inline constexpr int kPieceCount = static_cast<int>(Piece::Butte) + 1;

MeshData BuildPiece(Piece piece);
// Its id in the library, built the first time.
int PieceMesh(MeshLibrary& library, Piece piece);
const char* PieceName(Piece piece);

namespace detail {
MeshData BuildAirportPiece(Piece piece);
MeshData BuildDesertPiece(Piece piece);
}  // namespace detail

}  // namespace td::scenery
