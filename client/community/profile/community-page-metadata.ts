import { DOCUMENT } from '@angular/common';
import { inject, Injectable } from '@angular/core';
import { Meta, Title } from '@angular/platform-browser';
import { PUBLIC_WEB_DOMAIN } from '../../core/platform/platform-hosts';
import { CommunityPublicHome } from './community-public-home';

const PRODUCT = 'Nestwick';
const STRUCTURED_DATA_ID = 'community-structured-data';

/** JSON for a script element: "<" escaped, so no text of the community can end the element. */
export function structuredDataText(data: unknown): string {
  return JSON.stringify(data).replace(/</g, '\\u003c');
}

export function communityPageTitle(name: string): string {
  return name.toLowerCase().includes(PRODUCT.toLowerCase()) ? name : `${name} - ${PRODUCT}`;
}

/** The title, description, sharing tags, canonical address and structured data of a public community page. */
@Injectable({ providedIn: 'root' })
export class CommunityPageMetadata {
  private readonly title = inject(Title);
  private readonly meta = inject(Meta);
  private readonly document = inject(DOCUMENT);

  apply(community: CommunityPublicHome, slug: string): void {
    const address = `https://${PUBLIC_WEB_DOMAIN}/c/${encodeURIComponent(slug)}`;
    const description = community.description || `Join ${community.name} on ${PRODUCT} — a community by ${community.ownerName ?? 'its creator'}.`;
    const image = community.iconUrl || community.bannerUrl || '';
    this.title.setTitle(communityPageTitle(community.name));
    const tags: [string, string, string][] = [
      ['name', 'description', description],
      ['property', 'og:title', community.name],
      ['property', 'og:description', description],
      ['property', 'og:url', address],
      ['property', 'og:type', 'profile'],
      ['property', 'og:site_name', PRODUCT],
      ['property', 'og:image', image],
      ['name', 'twitter:card', 'summary_large_image'],
      ['name', 'twitter:title', community.name],
      ['name', 'twitter:description', description],
      ['name', 'twitter:image', image],
    ];
    for (const [attribute, name, content] of tags) {
      this.meta.updateTag({ [attribute]: name, content }, `${attribute}="${name}"`);
    }
    this.canonical(address);
    this.structuredData({
      '@context': 'https://schema.org',
      '@type': 'Organization',
      name: community.name,
      url: address,
      description,
      member: { '@type': 'QuantitativeValue', value: community.memberCount ?? 0 },
    });
  }

  private canonical(address: string): void {
    let link = this.document.head.querySelector<HTMLLinkElement>('link[rel="canonical"]');
    if (!link) {
      link = this.document.createElement('link');
      link.rel = 'canonical';
      this.document.head.appendChild(link);
    }
    link.href = address;
  }

  private structuredData(data: unknown): void {
    let script = this.document.getElementById(STRUCTURED_DATA_ID);
    if (!script) {
      script = this.document.createElement('script');
      script.id = STRUCTURED_DATA_ID;
      script.setAttribute('type', 'application/ld+json');
      this.document.head.appendChild(script);
    }
    // Set as text, never as markup.
    script.textContent = structuredDataText(data);
  }
}
