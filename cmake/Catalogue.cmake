# The asset store's files, in the order it keeps them.
set(ORV_CATALOGUE
  orvalle.glb entrance.glb palette.png merch.glb funtours.glb kiosk.glb
  music.glb music_planet.glb dinner.glb music_audience_b.glb
  music_audience_g.glb music_audience_r.glb show.glb show_bigscreen.glb
  prizegiving.glb info.png demo.png gamedev.png gfx.png lowres.png photo.png
  streaming.png tracked.png anim.png merch_tolvo.glb ship.glb)
