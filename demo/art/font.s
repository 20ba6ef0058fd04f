| The letters A to Z. They come out white in the title's palette, and yellow in the sprites'.

        inks    _X

        picture letters, 9, 1
        row     .XXXX... XXXXX... .XXXX... XXXXX... XXXXXX.. XXXXXX.. .XXXX... XX..XX.. .XXXX...
        row     XX__XX.. XX__XX.. XX__XX.. XX__XX.. XX_____. XX_____. XX__XX.. XX_.XX_. ..XX__..
        row     XX_.XX_. XX_.XX_. XX_..__. XX_.XX_. XX_..... XX_..... XX_..__. XX_.XX_. ..XX_...
        row     XXXXXX_. XXXXX__. XX_..... XX_.XX_. XXXXX... XXXXX... XX_XXX.. XXXXXX_. ..XX_...
        row     XX__XX_. XX__XX.. XX_..... XX_.XX_. XX____.. XX____.. XX_.XX_. XX__XX_. ..XX_...
        row     XX_.XX_. XX_.XX_. XX_.XX.. XX_.XX_. XX_..... XX_..... XX_.XX_. XX_.XX_. ..XX_...
        row     XX_.XX_. XXXXX__. .XXXX__. XXXXX__. XXXXXX.. XX_..... .XXXXX_. XX_.XX_. .XXXX...
        row     .__..__. ._____.. ..____.. ._____.. .______. .__..... .._____. .__..__. ..____..

        picture letters_from_j, 9, 1
        row     ...XXX.. XX..XX.. XX...... XX...XX. XX..XX.. .XXXX... XXXXX... .XXXX... XXXXX...
        row     ....XX_. XX_.XX_. XX_..... XXX.XXX_ XXX.XX_. XX__XX.. XX__XX.. XX__XX.. XX__XX..
        row     ....XX_. XX_XX__. XX_..... XXXXXXX_ XXXXXX_. XX_.XX_. XX_.XX_. XX_.XX_. XX_.XX_.
        row     ....XX_. XXXX__.. XX_..... XX_X_XX_ XX_XXX_. XX_.XX_. XXXXX__. XX_.XX_. XXXXX__.
        row     ....XX_. XX_XX... XX_..... XX_._XX_ XX_.XX_. XX_.XX_. XX____.. XX_.XX_. XX_XX_..
        row     XX..XX_. XX_.XX.. XX_..... XX_..XX_ XX_.XX_. XX_.XX_. XX_..... XX_XX__. XX_.XX..
        row     .XXXX__. XX_.XX_. XXXXXX.. XX_..XX_ XX_.XX_. .XXXX__. XX_..... .XX.XX.. XX_.XX_.
        row     ..____.. .__..__. .______. .__...__ .__..__. ..____.. .__..... ..__.__. .__..__.

        picture letters_from_s, 8, 1
        row     .XXXX... XXXXXX.. XX..XX.. XX..XX.. XX...XX. XX..XX.. XX..XX.. XXXXXX..
        row     XX__XX.. ._XX___. XX_.XX_. XX_.XX_. XX_..XX_ XX_.XX_. XX_.XX_. .___XX_.
        row     XX_..__. ..XX_... XX_.XX_. XX_.XX_. XX_..XX_ .XXXX__. XX_.XX_. ...XX__.
        row     .XXXX... ..XX_... XX_.XX_. XX_.XX_. XX_X.XX_ ..XX__.. .XXXX__. ..XX__..
        row     ..__XX.. ..XX_... XX_.XX_. XX_.XX_. XXXXXXX_ .XXXX... ..XX__.. .XX__...
        row     XX..XX_. ..XX_... XX_.XX_. .XXXX__. XXX_XXX_ XX__XX.. ..XX_... XX__....
        row     .XXXX__. ..XX_... .XXXX__. ..XX__.. XX__.XX_ XX_.XX_. ..XX_... XXXXXX..
        row     ..____.. ...__... ..____.. ...__... .__...__ .__..__. ...__... .______.
